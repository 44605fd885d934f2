/*
 * Gathers the stream player's guest functions and guest globals into two lists. The function list
 * is one table kept by hand, while the list of globals is joined at run time from the spans its
 * parts return. Both stay in static storage and go out as spans, so callers get views that they
 * neither own nor free. The two lists are independent, and a new part has to be entered in each
 * one that concerns it.
 */
#include "streamplayer/guest_lists.h"

#include "streamplayer/buffer_targets.h"
#include "streamplayer/object_words.h"
#include "streamplayer/multi_track_players.h"
#include "streamplayer/multi_track_step.h"
#include "streamplayer/multi_track_texts.h"
#include "streamplayer/player_creation.h"
#include "streamplayer/player_entries.h"
#include "streamplayer/player_playback.h"
#include "streamplayer/player_positions.h"
#include "streamplayer/player_layer.h"
#include "streamplayer/player_records.h"
#include "streamplayer/player_service_pass.h"
#include "streamplayer/player_services.h"
#include "streamplayer/player_texts.h"
#include "streamplayer/read_requests.h"
#include "streamplayer/reading_globals.h"
#include "streamplayer/reading_layer.h"
#include "streamplayer/reading_texts.h"
#include "streamplayer/sector_readers.h"
#include "streamplayer/stream_bank_index.h"
#include "streamplayer/stream_bank_loader.h"
#include "streamplayer/stream_file_service.h"
#include "streamplayer/stream_server_pass.h"
#include "streamplayer/stream_source_texts.h"
#include "streamplayer/stream_entry.h"
#include "streamplayer/stream_library_core.h"
#include "streamplayer/stream_objects.h"
#include "streamplayer/stream_parsers.h"
#include "streamplayer/stream_playback.h"
#include "streamplayer/stream_texts.h"

#include <vector>

namespace korvend::streamplayer {

// The span takes its length from the array, so a new entry needs no count to be changed.
// GUEST_FUNCTION_AT pairs a function with a fixed address, while GUEST_FUNCTION names only the
// function. The second form serves StreamFileThread, the six operations that the buffer target
// class table points to, and the four word accessors at the end. Being declared in an included
// header is not enough to be listed: BufferTargetsInUse, for one, has no entry.
std::span<const GuestFunctionDef> StreamPlayerGuestFunctions() {
  // Entries are grouped by layer, not sorted by address: StartStreamService has a higher address
  // than AttachStreamAudioEngine before it and SetStreamAllocHook after it, so a search must not
  // rely on order. Some addresses lie very close together. EmptyStreamEntryA is 4 bytes before
  // DropStreamLibraryUse, and RunStreamServiceKind4 is 8 bytes before RunStreamServiceKind5, so
  // one wrong digit can give a function its neighbour's address. The compiler checks that the
  // function's name exists, not that the number belongs to it.
  static const GuestFunctionDef functions[] = {
      // The entry layer.
      GUEST_FUNCTION_AT(0x824C3960, InitStreamLibrary),
      GUEST_FUNCTION_AT(0x824C3AD0, AttachStreamAudioEngine),
      GUEST_FUNCTION_AT(0x824C45B8, StartStreamService),
      GUEST_FUNCTION_AT(0x824C3BE0, SetStreamAllocHook),
      GUEST_FUNCTION_AT(0x824C3C28, SetStreamFreeHook),
      GUEST_FUNCTION_AT(0x824C3E00, SetStreamErrorCallback),
      GUEST_FUNCTION_AT(0x824C3950, DestroyStreamObject),
      GUEST_FUNCTION_AT(0x824C4128, StopStreamService),
      GUEST_FUNCTION_AT(0x824C3B50, DetachStreamAudioEngine),
      GUEST_FUNCTION_AT(0x824C3A48, ShutdownStreamLibrary),
      GUEST_FUNCTION_AT(0x824C3E08, PumpStreamService),
      GUEST_FUNCTION_AT(0x824C3DD8, AreStreamWorkersStarted),
      GUEST_FUNCTION_AT(0x824C38E0, AddStreamLibraryUse),
      GUEST_FUNCTION_AT(0x824C3918, DropStreamLibraryUse),
      GUEST_FUNCTION_AT(0x824C3C70, StreamTestAndSet),
      GUEST_FUNCTION_AT(0x824C3DF0, EntryAcquireLibraryLock),
      GUEST_FUNCTION_AT(0x824C3DF8, EntryReleaseLibraryLock),
      GUEST_FUNCTION_AT(0x824C3958, ForwardStreamMessage),
      GUEST_FUNCTION_AT(0x824C4418, StartStreamWorkers),
      GUEST_FUNCTION_AT(0x824C4070, ReleaseStreamWorkers),
      GUEST_FUNCTION_AT(0x824C4320, CreateStreamWorkers),
      GUEST_FUNCTION_AT(0x824C3FB8, ApplyStreamWorkerPriorities),
      GUEST_FUNCTION_AT(0x824C3E10, StopStreamWorkers),
      GUEST_FUNCTION_AT(0x824C4240, StreamWorkerMainA),
      GUEST_FUNCTION_AT(0x824C42C8, StreamWorkerMainB),
      GUEST_FUNCTION_AT(0x824C3D20, StreamWorkerMainC),
      GUEST_FUNCTION_AT(0x824C3CA0, WakeStreamWorkerC),
      GUEST_FUNCTION_AT(0x824C41D8, WaitNextStreamTick),
      GUEST_FUNCTION_AT(0x824C40C8, GetStreamClockMs),
      GUEST_FUNCTION_AT(0x824C3914, EmptyStreamEntryA),
      GUEST_FUNCTION_AT(0x824C394C, EmptyStreamEntryB),
      // The library's core.
      GUEST_FUNCTION_AT(0x824CCCA8, AcquireStreamLibraryLock),
      GUEST_FUNCTION_AT(0x824CCD20, ReleaseStreamLibraryLock),
      GUEST_FUNCTION_AT(0x824CCD88, LockStreamLibrary),
      GUEST_FUNCTION_AT(0x824CCDC8, UnlockStreamLibrary),
      GUEST_FUNCTION_AT(0x824CDC40, AcquireStreamOutputLock),
      GUEST_FUNCTION_AT(0x824CD290, ReleaseStreamOutputLock),
      GUEST_FUNCTION_AT(0x824CB078, AcquireStreamComponentLocks),
      GUEST_FUNCTION_AT(0x824CB0D0, ReleaseStreamComponentLocks),
      GUEST_FUNCTION_AT(0x824CFAA0, AcquireStreamLibrary),
      GUEST_FUNCTION_AT(0x824CFB20, ReleaseStreamLibrary),
      GUEST_FUNCTION_AT(0x824C84B8, StartStreamLibraryCore),
      GUEST_FUNCTION_AT(0x824C85F8, StopStreamLibraryCore),
      GUEST_FUNCTION_AT(0x824C8578, DestroyStreamObjectCore),
      GUEST_FUNCTION_AT(0x824CB178, InitStreamDeviceTables),
      GUEST_FUNCTION_AT(0x824CB1E8, ClearStreamDeviceTables),
      GUEST_FUNCTION_AT(0x824CC280, RegisterStreamDevice),
      GUEST_FUNCTION_AT(0x824CBD60, SetDefaultStreamDevice),
      GUEST_FUNCTION_AT(0x824C9848, SetStreamBaseDirectory),
      GUEST_FUNCTION_AT(0x824C9938, StartStreamFileService),
      GUEST_FUNCTION_AT(0x824CAD18, StopStreamFileService),
      GUEST_FUNCTION_AT(0x824C8D88, SetStreamWorkerPriority),
      GUEST_FUNCTION_AT(0x824C8DF0, SetStreamWorkerProcessor),
      GUEST_FUNCTION(StreamFileThread),
      GUEST_FUNCTION_AT(0x824C8798, ReportStreamError),
      GUEST_FUNCTION_AT(0x824CF948, ReportStreamMessage),
      GUEST_FUNCTION_AT(0x824CB9E0, SetStreamMessageHook),
      GUEST_FUNCTION_AT(0x824D2C78, SetStreamErrorText),
      GUEST_FUNCTION_AT(0x824D2D00, SetStreamErrorTextFormatted),
      GUEST_FUNCTION_AT(0x824D5B10, SetStreamFormattedMessageHook),
      GUEST_FUNCTION_AT(0x824D2C30, ClearStreamErrorText),
      GUEST_FUNCTION_AT(0x824D7638, RaiseStreamError),
      GUEST_FUNCTION_AT(0x824CFEE8, RegisterStreamServiceHandler),
      GUEST_FUNCTION_AT(0x824D0080, RegisterStreamServiceHandlerAt),
      GUEST_FUNCTION_AT(0x824CFFC0, UnregisterStreamServiceHandler),
      GUEST_FUNCTION_AT(0x824CFD90, RunStreamServiceKind),
      GUEST_FUNCTION_AT(0x824CFE40, RunStreamServiceKind2),
      GUEST_FUNCTION_AT(0x824CFE50, RunStreamServiceKind4),
      GUEST_FUNCTION_AT(0x824CFE58, RunStreamServiceKind5),
      GUEST_FUNCTION_AT(0x824CFE60, RunStreamServiceKind6),
      GUEST_FUNCTION_AT(0x824CFE68, RunStreamServiceKind7),
      GUEST_FUNCTION_AT(0x824D01A8, RunStreamServiceByMode),
      GUEST_FUNCTION_AT(0x824D0158, SetStreamServiceMode),
      GUEST_FUNCTION_AT(0x824CFD48, RegisterStreamWakeFunction),
      GUEST_FUNCTION_AT(0x824CF9E0, ClearStreamHookPairA),
      GUEST_FUNCTION_AT(0x824CF9F8, ClearStreamHookPairB),
      GUEST_FUNCTION_AT(0x824CFBA0, SetStreamTestAndSet),
      GUEST_FUNCTION_AT(0x824CFE70, TestAndSetStreamFlag),
      GUEST_FUNCTION_AT(0x824CD1A0, SetStreamEngine),
      GUEST_FUNCTION_AT(0x824CD1B8, SetStreamMasteringVoice),
      GUEST_FUNCTION_AT(0x824CD888, StoreStreamAllocHook),
      GUEST_FUNCTION_AT(0x824CD8C8, StoreStreamFreeHook),
      GUEST_FUNCTION_AT(0x824D4FA0, RecordStreamCoreIdText),
      GUEST_FUNCTION_AT(0x824D4FE8, CopyBoundedString),
      GUEST_FUNCTION_AT(0x824CC350, MemoryStreamDevice),
      GUEST_FUNCTION_AT(0x824C8808, GameStreamDevice),
      // Read requests, buffer targets and the server pass.
      GUEST_FUNCTION_AT(0x824D1B48, StartReadRequestPool),
      GUEST_FUNCTION_AT(0x824D1B98, StopReadRequestPool),
      GUEST_FUNCTION_AT(0x824D2768, CreateReadRequest),
      GUEST_FUNCTION_AT(0x824D27B8, SetSectorReadRequest),
      GUEST_FUNCTION_AT(0x824D2820, BeginReadRequest),
      GUEST_FUNCTION_AT(0x824D28A0, StartReadRequest),
      GUEST_FUNCTION_AT(0x824D1EA0, ClampReadRequestChunk),
      GUEST_FUNCTION_AT(0x824D1F78, SetReadRequestLimit),
      GUEST_FUNCTION_AT(0x824D2670, SetReadRequestNotify),
      GUEST_FUNCTION_AT(0x824D26A8, SetReadRequestParam),
      GUEST_FUNCTION_AT(0x824D2728, SetReadRequestFlag),
      GUEST_FUNCTION_AT(0x824D2A28, SetReadRequestTarget),
      GUEST_FUNCTION_AT(0x824D1BC8, GetReadRequestState),
      GUEST_FUNCTION_AT(0x824D1EF8, GetReadRequestPosition),
      GUEST_FUNCTION_AT(0x824D26F0, GetReadRequestSectorCount),
      GUEST_FUNCTION_AT(0x824D1E60, GetStreamObjectState),
      GUEST_FUNCTION_AT(0x824D1C00, IsReadRequestBusy),
      GUEST_FUNCTION_AT(0x824D2928, HaltReadRequest),
      GUEST_FUNCTION_AT(0x824D2AA0, AbortReadRequest),
      GUEST_FUNCTION_AT(0x824D2B00, CancelStreamReadRequest),
      GUEST_FUNCTION_AT(0x824D2B60, FinishReadRequest),
      GUEST_FUNCTION_AT(0x824D1F48, ResetStreamReadRequest),
      GUEST_FUNCTION_AT(0x824D2BD0, DestroyStreamHandleRecord),
      GUEST_FUNCTION_AT(0x824D4880, StartBufferTargetPool),
      GUEST_FUNCTION_AT(0x824D48E8, StopBufferTargetPool),
      GUEST_FUNCTION_AT(0x824D4ED8, CreateBufferTarget),
      GUEST_FUNCTION(ReleaseBufferTarget),
      GUEST_FUNCTION(ResetBufferTarget),
      GUEST_FUNCTION(GetBufferTargetPosition),
      GUEST_FUNCTION(GetBufferTargetFillWord),
      GUEST_FUNCTION(WriteBufferTarget),
      GUEST_FUNCTION(ReadBufferTarget),
      GUEST_FUNCTION_AT(0x824D59A8, RunStreamServerPass),
      GUEST_FUNCTION_AT(0x824C5188, RunPlayerServicePass),
      // The player handle entries and the layer's internal operations.
      GUEST_FUNCTION_AT(0x824C58D8, CreatePlayer),
      GUEST_FUNCTION_AT(0x824C53E0, CreatePlayerRecord),
      GUEST_FUNCTION_AT(0x824C56B0, ReleasePlayer),
      GUEST_FUNCTION_AT(0x824C4D28, ReleasePlayerRecord),
      GUEST_FUNCTION_AT(0x824C56E8, ReleaseAllPlayers),
      GUEST_FUNCTION_AT(0x824C4ED0, StopPlayer),
      GUEST_FUNCTION_AT(0x824C4F08, GetPlayerStatus),
      GUEST_FUNCTION_AT(0x824C5AA8, SetPlayerFile),
      GUEST_FUNCTION_AT(0x824C59B8, SetPlayerIndexEntry),
      GUEST_FUNCTION_AT(0x824C5918, StartPlayerFromData),
      GUEST_FUNCTION_AT(0x824C50C0, SetPlayerVolume),
      GUEST_FUNCTION_AT(0x824C5088, SetPlayerChannelPan),
      GUEST_FUNCTION_AT(0x824C5388, SetPlayerLooping),
      GUEST_FUNCTION_AT(0x824C51B0, SetPlayerRepeat),
      GUEST_FUNCTION_AT(0x824C52A0, SetPlayerVoiceState),
      GUEST_FUNCTION_AT(0x824C52E8, SetPlayerVoiceParamA),
      GUEST_FUNCTION_AT(0x824C5338, SetPlayerVoiceParamB),
      GUEST_FUNCTION_AT(0x824C4F98, GetPlayerSourceRate),
      GUEST_FUNCTION_AT(0x824C5010, GetPlayerChannelCount),
      GUEST_FUNCTION_AT(0x824C4F60, QueryPlayerPosition),
      GUEST_FUNCTION_AT(0x824C4868, QueryPlayerPositionCore),
      GUEST_FUNCTION_AT(0x824C47B8, GetPlayerPlaybackPosition),
      GUEST_FUNCTION_AT(0x824C5148, SetPlayerCreationParameter),
      GUEST_FUNCTION_AT(0x824C4728, StopPlayerCore),
      GUEST_FUNCTION_AT(0x824C4678, ReleasePlayerPlayback),
      GUEST_FUNCTION_AT(0x824C5750, BeginPlayerPlayback),
      GUEST_FUNCTION_AT(0x824C5828, StartPlayerRead),
      GUEST_FUNCTION_AT(0x824C4AF0, SetPlayerChannelPanCore),
      GUEST_FUNCTION_AT(0x824C4C18, RunPlayerServicePassCore),
      // The player layer's service handlers, message hook and start-ups.
      GUEST_FUNCTION_AT(0x824C70B8, RunPlayerTickService),
      GUEST_FUNCTION_AT(0x824C70E0, RunServerPassService),
      GUEST_FUNCTION_AT(0x824C70B0, RunIdleServiceKind),
      GUEST_FUNCTION_AT(0x824C70A8, RecordStreamMessage),
      GUEST_FUNCTION_AT(0x824C7038, SetPlayerChannelLevel),
      GUEST_FUNCTION_AT(0x824C7108, StartStreamPlayers),
      GUEST_FUNCTION_AT(0x824C7248, StopStreamPlayers),
      GUEST_FUNCTION_AT(0x824C7340, AreStreamPlayersStarted),
      GUEST_FUNCTION_AT(0x824C8260, InitStreamPlayerSystem),
      GUEST_FUNCTION_AT(0x824C80B8, ShutdownStreamPlayerSystem),
      GUEST_FUNCTION_AT(0x824C8230, RunMultiTrackTickService),
      GUEST_FUNCTION_AT(0x824C8180, RunMultiTrackPass),
      GUEST_FUNCTION_AT(0x824C7B30, StepMultiTrackPlayer),
      // The multi-track player records.
      GUEST_FUNCTION_AT(0x824C7838, StopMultiTrackPlayer),
      GUEST_FUNCTION_AT(0x824C79E0, CloseMultiTrackPlayer),
      GUEST_FUNCTION_AT(0x824C75F0, FindStartBlock),
      GUEST_FUNCTION_AT(0x824C7358, GetMultiTrackByteRate),
      GUEST_FUNCTION_AT(0x824C7408, RestartMultiTrackReading),
      GUEST_FUNCTION_AT(0x824C77B0, StartTrackPlayers),
      GUEST_FUNCTION_AT(0x824C74E8, AlignTrackPositions),
      GUEST_FUNCTION_AT(0x824C7900, CheckMultiTrackLoop),
      // The library's playback pools and passes.
      GUEST_FUNCTION_AT(0x824CF648, SetVoiceChannelLevel),
      GUEST_FUNCTION_AT(0x824D5A98, RunLibraryTickPass),
      GUEST_FUNCTION_AT(0x824D5BD8, StartReadPumpPool),
      GUEST_FUNCTION_AT(0x824D5C58, StopReadPumpPool),
      GUEST_FUNCTION_AT(0x824D6660, StartStreamParserPool),
      GUEST_FUNCTION_AT(0x824D66C0, StopStreamParserPool),
      // The stream parsers.
      GUEST_FUNCTION_AT(0x824D6758, ResetStreamParser),
      GUEST_FUNCTION_AT(0x824D6710, FreeStreamParser),
      GUEST_FUNCTION_AT(0x824D15A8, StopStreamParser),
      GUEST_FUNCTION_AT(0x824D67B0, SetStreamParserHold),
      GUEST_FUNCTION_AT(0x824D67B8, SetStreamParserLoop),
      GUEST_FUNCTION_AT(0x824D6F60, SetStreamParserSourceFlag),
      GUEST_FUNCTION_AT(0x824D0308, GetStreamParserState),
      GUEST_FUNCTION_AT(0x824D6890, GetStreamParserMode),
      GUEST_FUNCTION_AT(0x824D67C0, GetStreamParserTrackCount),
      GUEST_FUNCTION_AT(0x824D67F8, GetStreamParserTrackChannels),
      GUEST_FUNCTION_AT(0x824D67D0, GetStreamParserTrackRate),
      GUEST_FUNCTION_AT(0x824D6810, GetStreamParserBlockCount),
      GUEST_FUNCTION_AT(0x824D6858, GetStreamParserBlockSpan),
      GUEST_FUNCTION_AT(0x824D6818, GetStreamParserBlockTiming),
      GUEST_FUNCTION_AT(0x824D75B0, RunStreamParserPass),
      GUEST_FUNCTION_AT(0x824D6168, StartStreamTableA),
      GUEST_FUNCTION_AT(0x824D61D0, StopStreamTableA),
      // The reading layer: sector readers, bank index and bank loader.
      GUEST_FUNCTION_AT(0x824D57F8, StartReadingLayer),
      GUEST_FUNCTION_AT(0x824D58E0, StopReadingLayer),
      GUEST_FUNCTION_AT(0x824D2E50, FormatStreamBankEntryName),
      GUEST_FUNCTION_AT(0x824C5B58, TraceReaderEvent),
      GUEST_FUNCTION_AT(0x824C5C38, FindFreeSectorReader),
      GUEST_FUNCTION_AT(0x824C5C80, AllocSectorReader),
      GUEST_FUNCTION_AT(0x824C5E80, StartReaderRead),
      GUEST_FUNCTION_AT(0x824C5D98, IssueReaderRead),
      GUEST_FUNCTION_AT(0x824C6050, StopReaderRead),
      GUEST_FUNCTION_AT(0x824C5D20, ReleaseReaderTarget),
      GUEST_FUNCTION_AT(0x824C6140, UpdateSectorReader),
      GUEST_FUNCTION_AT(0x824C64A0, UpdateSectorReaders),
      GUEST_FUNCTION_AT(0x824C6280, WaitReaderIdle),
      GUEST_FUNCTION_AT(0x824C6388, GetReaderRequestState),
      GUEST_FUNCTION_AT(0x824C63E0, CloseSectorReader),
      GUEST_FUNCTION_AT(0x824C6BA0, CloseAllSectorReaders),
      GUEST_FUNCTION_AT(0x824C5BE0, ValidateStreamBankSlot),
      GUEST_FUNCTION_AT(0x824C62F8, ValidateStreamBankEntry),
      GUEST_FUNCTION_AT(0x824C6510, FindStreamBankEntry),
      GUEST_FUNCTION_AT(0x824C6C08, LookupStreamBankEntry),
      GUEST_FUNCTION_AT(0x824C6FB8, LoadStreamBank),
      GUEST_FUNCTION_AT(0x824C6F78, PollStreamBankLoad),
      GUEST_FUNCTION_AT(0x824C66F8, StepStreamBankLoad),
      GUEST_FUNCTION_AT(0x824C6F10, CancelStreamBankLoad),
      GUEST_FUNCTION_AT(0x824C66A8, EndStreamBankLoad),
      GUEST_FUNCTION_AT(0x824C6AF8, OpenReaderOnBankEntry),
      // Word accessors.
      GUEST_FUNCTION(GetWordAtSixteen),
      GUEST_FUNCTION(GetWordAtTwentyFour),
      GUEST_FUNCTION(SetWordAtSixtyEight),
      GUEST_FUNCTION(GetObjectKeyC),
  };
  // Stays valid after the return because the array is static, and the const elements let a caller
  // read the entries but not change them.
  return functions;
}

// All callers see the same joined list. Its pointers refer to objects that the parts own, such as
// gTargetClass, which arrives through BufferTargetGuestGlobals; this list neither creates nor
// destroys them, so they have to live as long as it is used.
std::span<GuestGlobalBase* const> StreamPlayerGuestGlobals() {
  // The lambda runs when control first gets here and later calls skip it. The language makes other
  // threads wait for a first call in progress, and if that call throws, for instance for lack of
  // memory, the next one tries again. None of the functions called inside may call
  // StreamPlayerGuestGlobals, because entering the initialisation of a static again from within it
  // is undefined behaviour. The pointers are copied at that moment, so a global that a part adds
  // to its own list afterwards does not appear here.
  static const std::vector<GuestGlobalBase*> globals = [] {
    // Starts empty and grows by one part at a time. A reallocation on the way does no harm,
    // because no span over this vector exists until it is complete.
    std::vector<GuestGlobalBase*> all;
    // The seventeen calls in the braces run from left to right, and all have returned before the
    // body handles the first span. Their order is the order of the result: the stream entry
    // globals come first and the multi-track texts last. The calls must share one return type,
    // otherwise the list's type cannot be deduced and the loop does not compile. Taking each part
    // by value copies only a pointer and a length, not the globals.
    for (auto part : {StreamEntryGuestGlobals(), StreamCoreGuestGlobals(), StreamTextGuestGlobals(),
                      ReadingGuestGlobals(), ReadingTextGuestGlobals(), FileServiceGuestGlobals(),
                      StreamBankLoaderGuestGlobals(), BufferTargetGuestGlobals(), PlayerGuestGlobals(),
                      PlayerTextGuestGlobals(), StreamObjectGuestGlobals(), StreamSourceTextGuestGlobals(), PlayerLayerGuestGlobals(),
                      MultiTrackGuestGlobals(), MultiTrackOperationGuestGlobals(), StreamParserGuestGlobals(), MultiTrackTextGuestGlobals()}) {
      // Appending at the end keeps the order inside a part, and an empty span adds nothing.
      // Duplicates are not filtered: parts of 2, 0 and 3 pointers give 5 entries, and a global
      // returned by two parts would stand in the list twice.
      all.insert(all.end(), part.begin(), part.end());
    }
    // The result becomes the static vector, which is const, so nothing can be appended once the
    // lambda has returned.
    return all;
  }();
  // The vector converts to a span over its own elements. That view holds only while the vector is
  // never resized, which its const type ensures; if the list could still grow, its storage might
  // move and leave spans given out earlier dangling.
  return globals;
}

}  // namespace korvend::streamplayer
