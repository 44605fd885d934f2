/*
 * Merges the guest functions and the guest globals of the sound engine's components into two flat
 * lists. Each public function calls the components' own accessors, passes the resulting spans to
 * Joined and keeps the combined vector in a function-local static. The work is therefore done on
 * the first call, and later calls return a view of the same storage. The two lists are built
 * independently, so asking for one does not build the other. A component gets in through a part
 * named here: its header has to be included and its accessor added to the list concerned.
 */
#include "soundengine/guest_lists.h"

#include "soundengine/core/allocator.h"
#include "soundengine/groups/group_voice.h"
#include "soundengine/groups/group_voice_constants.h"
#include "soundengine/groups/group_voice_update.h"
#include "soundengine/decoders/backward_lz.h"
#include "soundengine/decoders/block_decoder.h"
#include "soundengine/decoders/decoder_constants.h"
#include "soundengine/decoders/stream_header.h"
#include "soundengine/decoders/layer2/decoder_instance.h"
#include "soundengine/decoders/layer2/frame_stream_decoder.h"
#include "soundengine/decoders/layer2/layer2_texts.h"
#include "soundengine/decoders/layer2/tables.h"
#include "soundengine/core/dispatch.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/core/engine_lock.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/core/core_texts.h"
#include "soundengine/core/engine_thread.h"
#include "soundengine/core/engine_worker.h"
#include "soundengine/core/payload_list.h"
#include "soundengine/core/record_pools.h"
#include "soundengine/core/engine_core.h"
#include "soundengine/core/sound_engine.h"
#include "soundengine/core/update_worker.h"
#include "soundengine/core/worker_set.h"
#include "soundengine/stream/byte_ring.h"
#include "soundengine/stream/span_queue.h"
#include "soundengine/stream/stream_interface.h"
#include "soundengine/engine_entries.h"
#include "soundengine/engine_texts.h"
#include "soundengine/graph/engine_list.h"
#include "soundengine/objects/engine_object.h"
#include "soundengine/objects/insert_connection.h"
#include "soundengine/objects/objects_constants.h"
#include "soundengine/objects/position_cursors.h"
#include "soundengine/params/curve_apply.h"
#include "soundengine/params/curve_sets.h"
#include "soundengine/params/curves.h"
#include "soundengine/params/params_constants.h"
#include "soundengine/setup/block_pool.h"
#include "soundengine/setup/memory_hooks.h"
#include "soundengine/setup/start_counts.h"
#include "soundengine/tables/column_table.h"
#include "soundengine/tables/table_constants.h"
#include "soundengine/tables/table_holder.h"
#include "soundengine/tables/text_lines.h"
#include "soundengine/dsp/band_design.h"
#include "soundengine/dsp/delay_buffer.h"
#include "soundengine/dsp/dsp_constants.h"
#include "soundengine/dsp/filter_coefficients.h"
#include "soundengine/graph/delay_node.h"
#include "soundengine/graph/render_block.h"
#include "soundengine/graph/reverb_node.h"
#include "soundengine/graph/channel_map_node.h"
#include "soundengine/graph/effect_graph.h"
#include "soundengine/graph/routing_nodes.h"
#include "soundengine/mix/channel_order.h"
#include "soundengine/mix/fold_stage.h"
#include "soundengine/mix/mix_constants.h"
#include "soundengine/mix/output_mixer.h"
#include "soundengine/mix/route_mixer.h"
#include "soundengine/mix/sample_kernels.h"
#include "soundengine/mix/source_mixdown.h"
#include "soundengine/files/default_file_functions.h"
#include "soundengine/files/file_calls.h"
#include "soundengine/files/file_read_request.h"
#include "soundengine/files/file_write_request.h"
#include "soundengine/files/source_record.h"
#include "soundengine/files/transfer_service.h"
#include "soundengine/files/write_transfer.h"
#include "soundengine/core/object_words.h"
#include "soundengine/files/file_texts.h"
#include "soundengine/files/path_text.h"
#include "soundengine/files/async_file_reader.h"
#include "soundengine/files/registry.h"
#include "soundengine/files/package_lookup.h"
#include "soundengine/files/package_name_index.h"
#include "soundengine/files/registry_lookup.h"
#include "soundengine/setup/engine_setup.h"
#include "soundengine/setup/setup_texts.h"
#include "soundengine/decoders/block_stream_decoder.h"
#include "soundengine/decoders/pcm_stream_decoder.h"
#include "soundengine/voice/completion_group.h"
#include "soundengine/voice/stream_sound.h"
#include "soundengine/voice/stream_voice.h"
#include "soundengine/voice/stream_voice_constants.h"
#include "soundengine/voice/units.h"
#include "soundengine/voice/voice_constants.h"
#include "soundengine/groups/callback_records.h"
#include "soundengine/sample/stolen_voice.h"
#include "soundengine/voices/engine_voice.h"
#include "soundengine/voices/engine_voice_params.h"
#include "soundengine/voices/engine_voice_pool.h"
#include "soundengine/voices/engine_voice_spans.h"
#include "soundengine/voices/pool_voice.h"
#include "soundengine/voices/pool_voice_spans.h"
#include "soundengine/voices/small_container.h"
#include "soundengine/voices/voice_bank.h"
#include "soundengine/voices/voice_element.h"
#include "soundengine/voices/voice_pool.h"
#include "soundengine/voices/voices_constants.h"
// Stream buffer pool.
#include "soundengine/setup/stream_pool_setup.h"
#include "soundengine/stream/stream_buffer_pool.h"
#include "soundengine/stream/stream_pool_texts.h"
// File stream feeder.
#include "soundengine/stream/feeder_texts.h"
#include "soundengine/stream/file_stream_feeder.h"
#include "soundengine/stream/stream_file_device.h"
// Sample readers and sample sounds.
#include "soundengine/sample/memory_reader.h"
#include "soundengine/sample/sample_constants.h"
#include "soundengine/sample/sample_readers.h"
#include "soundengine/sample/sample_sound.h"
#include "soundengine/groups/engine_clock.h"
#include "soundengine/groups/group_records_constants.h"
#include "soundengine/groups/voice_param_push.h"
#include "soundengine/groups/instance_limit.h"
#include "soundengine/groups/group_queries.h"
#include "soundengine/groups/group_stops.h"
#include "soundengine/groups/voice_group.h"
#include "soundengine/groups/voice_group_constants.h"
#include "soundengine/objects/instance_state.h"
#include "soundengine/objects/sound_instance.h"
#include "soundengine/objects/sound_instance_texts.h"
#include "soundengine/sounds/data_record_span.h"
#include "soundengine/sounds/table_row_constants.h"
#include "soundengine/sounds/table_rows.h"
#include "soundengine/sounds/table_set_queries.h"
#include "soundengine/sounds/table_set_query_texts.h"
#include "soundengine/sounds/template_rows.h"
#include "soundengine/tree/bank_registration.h"
// Sound table sets.
#include "soundengine/sounds/table_set.h"
#include "soundengine/sounds/table_set_parse.h"
#include "soundengine/sounds/table_set_texts.h"
#include "soundengine/sounds/table_set_users.h"
// Curve-set tables and randomized parameters.
#include "soundengine/objects/instance_variables.h"
// The sound tree's leaf methods and container forwarding.
#include "soundengine/tree/container_forward.h"
#include "soundengine/tree/leaf_methods.h"
// Bank sound handles and the definition bindings.
#include "soundengine/objects/bank_sound_handle_texts.h"
#include "soundengine/objects/bank_sound_handles.h"
#include "soundengine/objects/definition_binding.h"
#include "soundengine/objects/definition_binding_texts.h"
#include "soundengine/params/curve_set_table.h"
#include "soundengine/params/curve_table_texts.h"
#include "soundengine/params/randomized_parameter.h"
#include "soundengine/tree/node_params.h"
#include "soundengine/tree/sound_node_texts.h"
#include "soundengine/tree/sound_nodes.h"
#include "soundengine/tree/container_init.h"
#include "soundengine/tree/node_init.h"
#include "soundengine/tree/node_init_texts.h"
// The tree's play preparation and play modes.
#include "soundengine/tree/play_context.h"
#include "soundengine/tree/play_mode_texts.h"
#include "soundengine/tree/play_modes.h"
#include "soundengine/tree/play_prepare.h"
// The sound instance's parameter block and variables.
#include "soundengine/objects/instance_param_texts.h"
#include "soundengine/objects/param_block.h"
// The sound context and its registry.
#include "soundengine/objects/sound_context.h"
#include "soundengine/objects/sound_context_texts.h"

#include <vector>

namespace korvend::soundengine {
namespace {

// Copies the parts into one vector, back to back and in the order given. Because the elements are
// copied, a part's span only has to stay valid until the call returns; what the elements
// themselves point at is not copied and has to outlive the result. Nothing is sorted, compared or
// dropped: an entry present in two parts appears twice, and an empty part adds nothing. T is
// written without const, since the span type adds it; for the globals T is itself a pointer type,
// so a part is a span of GuestGlobalBase* const.
template <typename T>
std::vector<T> Joined(std::initializer_list<std::span<const T>> parts) {
  // Starts empty and reserves nothing, so the buffer may move several times while the parts are
  // added. That does no harm, because no pointer into it leaves the function before the last part
  // is in. With no parts at all the loop does not run and the result is an empty vector.
  std::vector<T> all;
  // A part goes in as a whole at the current end, so it starts at the sum of the sizes before it.
  // With parts of 2, 0 and 3 elements, the first fills indices 0 and 1, the empty one leaves the
  // size at 2, and the third fills 2 to 4, for a total of 5. The loop variable is a span, so
  // taking it by value copies a view and not the elements.
  for (std::span<const T> part : parts) all.insert(all.end(), part.begin(), part.end());
  // Returned by value, yet the elements are not copied a second time: the caller's static is
  // either built in place or takes over the buffer by a move.
  return all;
}

}  // namespace

// Gives a read-only view of the engine's function definitions. The view points into a static
// vector that is const, and so does not grow or move once built; a caller may keep the span and
// the addresses of its elements after the call, up to the destruction of statics at program exit.
// Leaving a part out is no compile error: its definitions are simply absent from the view, so a
// component whose functions cannot be found is worth checking against this list first.
std::span<const GuestFunctionDef> SoundEngineGuestFunctions() {
  // Initialised by the first call to pass here. The language makes concurrent first callers wait
  // until the vector is complete, so none sees a partial list. If building it throws, say for lack
  // of memory, the static stays uninitialised and the next call tries again. The part accessors
  // must not call back into this function, because re-entering the initialisation of a local
  // static is undefined. A braced list is evaluated left to right, so the accessors run in the
  // order written and their definitions land in that same order.
  static const std::vector<GuestFunctionDef> functions = Joined<GuestFunctionDef>({
      EngineReportGuestFunctions(),
      EngineLockGuestFunctions(),
      AllocatorGuestFunctions(),
      EngineHeapGuestFunctions(),
      DispatchGuestFunctions(),
      StartCountGuestFunctions(),
      BlockPoolGuestFunctions(),
      MemoryHookGuestFunctions(),
      EngineListGuestFunctions(),
      EngineObjectGuestFunctions(),
      EngineEntryGuestFunctions(),
      ColumnTableGuestFunctions(),
      TableHolderGuestFunctions(),
      TextLineGuestFunctions(),
      StreamHeaderGuestFunctions(),
      BlockDecoderGuestFunctions(),
      BackwardLzGuestFunctions(),
      RenderBlockGuestFunctions(),
      FilterCoefficientGuestFunctions(),
      DelayBufferGuestFunctions(),
      DelayNodeGuestFunctions(),
      ReverbNodeGuestFunctions(),
      RoutingNodeGuestFunctions(),
      ChannelMapNodeGuestFunctions(),
      EffectGraphGuestFunctions(),
      SampleKernelGuestFunctions(),
      ChannelOrderGuestFunctions(),
      RouteMixerGuestFunctions(),
      OutputMixerGuestFunctions(),
      SourceMixdownGuestFunctions(),
      EngineThreadGuestFunctions(),
      EngineWorkerGuestFunctions(),
      WorkerSetGuestFunctions(),
      RecordPoolGuestFunctions(),
      PayloadListGuestFunctions(),
      ByteRingGuestFunctions(),
      StreamInterfaceGuestFunctions(),
      SpanQueueGuestFunctions(),
      PathTextGuestFunctions(),
      DefaultFileFunctionGuestFunctions(),
      FileCallGuestFunctions(),
      ObjectWordGuestFunctions(),
      FileReadRequestGuestFunctions(),
      FileWriteRequestGuestFunctions(),
      WriteTransferGuestFunctions(),
      SourceRecordGuestFunctions(),
      TransferServiceGuestFunctions(),
      RegistryGuestFunctions(),
      RegistryLookupGuestFunctions(),
      AsyncFileReaderGuestFunctions(),
      PackageLookupGuestFunctions(),
      PackageNameIndexGuestFunctions(),
      EngineSetupGuestFunctions(),
      VoiceUnitGuestFunctions(),
      FrameStreamDecoderGuestFunctions(),
      StreamVoiceGuestFunctions(),
      StreamSoundGuestFunctions(),
      PcmStreamDecoderGuestFunctions(),
      BlockStreamDecoderGuestFunctions(),
      CompletionGroupGuestFunctions(),
      VoiceElementGuestFunctions(),
      EngineVoiceGuestFunctions(),
      EngineVoiceSpanGuestFunctions(),
      EngineVoiceParamGuestFunctions(),
      EngineVoicePoolGuestFunctions(),
      SmallContainerGuestFunctions(),
      PoolVoiceGuestFunctions(),
      VoicePoolGuestFunctions(),
      VoiceBankGuestFunctions(),
      PositionCursorGuestFunctions(),
      InsertConnectionGuestFunctions(),
      ChannelFoldStageGuestFunctions(),
      EngineUpdateWorkerGuestFunctions(),
      EngineCoreGuestFunctions(),
      SoundEngineObjectGuestFunctions(),
      PoolVoiceSpanGuestFunctions(),
      CallbackRecordGuestFunctions(),
      StolenVoiceGuestFunctions(),
      // Stream buffer pool.
      StreamBufferPoolGuestFunctions(),
      StreamPoolSetupGuestFunctions(),
      // File stream feeder.
      FileStreamFeederGuestFunctions(),
      StreamFileDeviceGuestFunctions(),
      // Sample readers and sample sounds.
      SampleReaderGuestFunctions(),
      MemoryReaderGuestFunctions(),
      StreamSampleReaderGuestFunctions(),
      SampleSoundGuestFunctions(),
      EngineClockGuestFunctions(),
      VoiceParamPushGuestFunctions(),
      DataRecordSpanGuestFunctions(),
      BankRegistrationGuestFunctions(),
      GroupVoiceGuestFunctions(),
      GroupVoiceUpdateGuestFunctions(),
      // The table set's rows.
      TemplateRowGuestFunctions(),
      TableRowGuestFunctions(),
      // Sound table sets.
      SoundTableSetGuestFunctions(),
      TableSetParseGuestFunctions(),
      TableSetUserGuestFunctions(),
      // The table set's queries.
      TableSetQueryGuestFunctions(),
      // Parameter curves and curve sets.
      ParameterCurveGuestFunctions(),
      ParameterCurveSetGuestFunctions(),
      CurveApplyGuestFunctions(),
      // Voice groups and the instance limit.
      VoiceGroupGuestFunctions(),
      InstanceLimitGuestFunctions(),
      // Group-wide stops and queries.
      GroupStopGuestFunctions(),
      GroupQueryGuestFunctions(),
      // Curve-set tables and randomized parameters.
      CurveSetTableGuestFunctions(),
      RandomizedParameterGuestFunctions(),
      InstanceVariableGuestFunctions(),
      // The sound definition tree's nodes and their parameter composition.
      SoundNodeGuestFunctions(),
      NodeParamsGuestFunctions(),
      // Node, leaf and container initialisation.
      NodeInitGuestFunctions(),
      ContainerInitGuestFunctions(),
      // The tree's play preparation and play modes.
      PlayContextGuestFunctions(),
      PlayPrepareGuestFunctions(),
      PlayModeGuestFunctions(),
      // The sound tree's leaf methods and container forwarding.
      LeafMethodGuestFunctions(),
      ContainerForwardGuestFunctions(),
      // The sound context and its registry.
      SoundContextGuestFunctions(),
      // Sound instances and their playback state.
      SoundInstanceGuestFunctions(),
      InstanceStateGuestFunctions(),
      // The sound instance's parameter block.
      ParamBlockGuestFunctions(),
      // Bank sound handles and the definition bindings.
      BankSoundHandleGuestFunctions(),
      DefinitionBindingGuestFunctions(),
  });
  // The const vector converts to a span of const definitions without copying the entries, and the
  // result is the same on each call. The vector has to stay static for this: with an ordinary
  // local, the span would point at memory freed on return.
  return functions;
}

// Gives the engine's globals as pointers, not as objects. The const in the element type protects
// the pointers: a caller cannot replace an entry, but can change the global behind it. Reading
// through an entry therefore shows the global's present state, not a snapshot from when the list
// was built. The two lists are not parallel: the allocator has a function part but no global part,
// and the Layer 2 tables have a global part but no function part, so an index into one says
// nothing about the other.
std::span<GuestGlobalBase* const> SoundEngineGuestGlobals() {
  // A component's globals may come in through a part with another name. The class tables of the
  // byte ring, the stream interface and the span queue arrive with CoreConstantGuestGlobals,
  // together with the core texts, while their functions have three parts of their own. Defining a
  // new global is not enough to get it listed; its pointer has to be in one of the parts called
  // here. Joined copies pointers only, so the globals have to live as long as the list is used, as
  // the namespace-scope objects behind the core and bank sound handle parts do.
  static const std::vector<GuestGlobalBase*> globals = Joined<GuestGlobalBase*>({
      EngineTextGuestGlobals(),
      EngineReportGuestGlobals(),
      EngineLockGuestGlobals(),
      EngineHeapGuestGlobals(),
      StartCountGuestGlobals(),
      MemoryHookGuestGlobals(),
      EngineObjectGuestGlobals(),
      EngineEntryGuestGlobals(),
      TableConstantGuestGlobals(),
      ColumnTableGuestGlobals(),
      TableHolderGuestGlobals(),
      DecoderConstantGuestGlobals(),
      DspConstantGuestGlobals(),
      BandDesignGuestGlobals(),
      FilterCoefficientGuestGlobals(),
      DelayBufferGuestGlobals(),
      DelayNodeGuestGlobals(),
      ReverbNodeGuestGlobals(),
      MixConstantGuestGlobals(),
      RoutingNodeGuestGlobals(),
      ChannelMapNodeGuestGlobals(),
      EffectGraphGuestGlobals(),
      RouteMixerGuestGlobals(),
      OutputMixerGuestGlobals(),
      CoreConstantGuestGlobals(),
      WorkerSetGuestGlobals(),
      RecordPoolGuestGlobals(),
      FileConstantGuestGlobals(),
      FileReadRequestGuestGlobals(),
      SourceRecordGuestGlobals(),
      TransferServiceGuestGlobals(),
      SetupConstantGuestGlobals(),
      RegistryGuestGlobals(),
      AsyncFileReaderGuestGlobals(),
      PackageLookupGuestGlobals(),
      EngineSetupGuestGlobals(),
      VoiceConstantGuestGlobals(),
      VoiceUnitGuestGlobals(),
      Layer2TableGuestGlobals(),
      Layer2TextGuestGlobals(),
      Layer2DecoderGuestGlobals(),
      FrameStreamDecoderGuestGlobals(),
      StreamVoiceConstantGuestGlobals(),
      StreamVoiceGuestGlobals(),
      PcmStreamDecoderGuestGlobals(),
      CompletionGroupGuestGlobals(),
      VoicesConstantGuestGlobals(),
      VoiceElementGuestGlobals(),
      EngineVoiceGuestGlobals(),
      EngineVoicePoolGuestGlobals(),
      SmallContainerGuestGlobals(),
      PoolVoiceGuestGlobals(),
      VoicePoolGuestGlobals(),
      VoiceBankGuestGlobals(),
      ObjectConstantGuestGlobals(),
      PositionCursorGuestGlobals(),
      InsertConnectionGuestGlobals(),
      ChannelFoldStageGuestGlobals(),
      EngineUpdateWorkerGuestGlobals(),
      EngineCoreGuestGlobals(),
      SoundEngineObjectGuestGlobals(),
      CallbackRecordGuestGlobals(),
      // Stream buffer pool.
      StreamPoolConstantGuestGlobals(),
      StreamBufferPoolGuestGlobals(),
      StreamPoolSetupGuestGlobals(),
      // File stream feeder.
      FeederConstantGuestGlobals(),
      FileStreamFeederGuestGlobals(),
      // Sample readers and sample sounds.
      SampleConstantGuestGlobals(),
      SampleReaderGuestGlobals(),
      StreamSampleReaderGuestGlobals(),
      SampleSoundGuestGlobals(),
      GroupVoiceConstantGuestGlobals(),
      GroupVoiceGuestGlobals(),
      EngineClockGuestGlobals(),
      GroupRecordConstantGuestGlobals(),
      // The table set's rows.
      TableRowConstantGuestGlobals(),
      // Sound table sets.
      TableSetConstantGuestGlobals(),
      SoundTableSetGuestGlobals(),
      TableSetParseGuestGlobals(),
      // The table set's queries.
      TableSetQueryTextGuestGlobals(),
      // Parameter curves and curve sets.
      ParamConstantGuestGlobals(),
      ParameterCurveSetGuestGlobals(),
      VoiceGroupConstantGuestGlobals(),
      // Curve-set tables and randomized parameters.
      CurveTableTextGuestGlobals(),
      CurveSetTableGuestGlobals(),
      RandomizedParameterGuestGlobals(),
      // The sound definition tree's nodes.
      SoundNodeTextGuestGlobals(),
      SoundNodeGuestGlobals(),
      // Node, leaf and container initialisation.
      NodeInitTextGuestGlobals(),
      // The tree's play preparation and play modes.
      PlayModeTextGuestGlobals(),
      // The sound context and its registry.
      SoundContextConstantGuestGlobals(),
      SoundContextGuestGlobals(),
      // Sound instances.
      SoundInstanceTextGuestGlobals(),
      SoundInstanceGuestGlobals(),
      // The sound instance's parameter and variable reports.
      InstanceParamTextGuestGlobals(),
      // Bank sound handles and the definition bindings.
      BankSoundHandleTextGuestGlobals(),
      BankSoundHandleGuestGlobals(),
      DefinitionBindingTextGuestGlobals(),
  });
  // The elements of a const vector are themselves const, which gives exactly the GuestGlobalBase*
  // const that the declared span holds. A span of plain GuestGlobalBase* would not accept this
  // vector.
  return globals;
}

}  // namespace korvend::soundengine
