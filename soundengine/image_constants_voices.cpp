/*
 * Defines the fixed texts for voices, their pools and the voice bank, and hands them out as one
 * list of guest globals. Each text is a named object built by the macro below, so code refers to
 * it by identifier and not by a loose string. The kTag constants hold short names and the kText
 * constants full messages, whose prefix, such as "Voice pool:", tells which part they belong to.
 * Definitions and list are kept by hand in the same order.
 */
#include "soundengine/voices/voices_constants.h"

namespace korvend::soundengine {

// The identifier is used twice, as the variable and, through #name, as the string it carries, so
// the two cannot drift apart. ENGINE_TEXT(kTagSampleBuffer0, "SampleBuffer0") becomes
// ImageConstant<EngineText> kTagSampleBuffer0{"kTagSampleBuffer0",
// MakeImageText<80>("SampleBuffer0")}. Renaming a constant therefore changes that string as well.
#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTagVoiceStateRecord, "VoiceStateRecord");
ENGINE_TEXT(kTagVoiceParamRecord, "VoiceParamRecord");
ENGINE_TEXT(kTagSampleBuffer0, "SampleBuffer0");
ENGINE_TEXT(kTagSampleBuffer1, "SampleBuffer1");
ENGINE_TEXT(kTextStateRecordNoMemory, "Voice element: no memory for the state record");
ENGINE_TEXT(kTextParamRecordNoMemory, "Voice element: no memory for the parameter record");
// The buffer number is part of the fixed text and is not formatted in, so buffers 0 and 1 need a
// constant each here and in the pairs below.
ENGINE_TEXT(kTextSampleBuffer0InUse, "Voice element: sample buffer 0 is already allocated");
ENGINE_TEXT(kTextSampleBuffer1InUse, "Voice element: sample buffer 1 is already allocated");
ENGINE_TEXT(kTextSampleBuffer0NoMemory, "Voice element: no memory for sample buffer 0");
ENGINE_TEXT(kTextSampleBuffer1NoMemory, "Voice element: no memory for sample buffer 1");
ENGINE_TEXT(kTextGrowWithoutBuffer, "Voice element: growing sample buffer 1, which is not allocated");
ENGINE_TEXT(kTagEngineVoice, "EngineVoice");
ENGINE_TEXT(kTextEngineVoiceNoMemory, "Engine voice: no memory for the voice");
ENGINE_TEXT(kTagEngineVoicePool, "EngineVoicePool");
ENGINE_TEXT(kTagEngineVoiceArray, "EngineVoiceArray");
ENGINE_TEXT(kTagEngineVoiceHeap, "EngineVoiceHeap");
ENGINE_TEXT(kTextEngineVoicePoolNoMemory, "Engine voice pool: no memory for the pool");
ENGINE_TEXT(kTextEngineVoiceArrayNoMemory, "Engine voice pool: no memory for the voice array");
ENGINE_TEXT(kTextEngineVoiceHeapNoMemory, "Engine voice pool: no memory for the voice heap");
ENGINE_TEXT(kTextPoolSourceNotCreated, "Engine voice pool: voice source not created");
ENGINE_TEXT(kTextDerivedPoolSourceNotCreated, "Engine voice pool: derived voice source not created");
ENGINE_TEXT(kTextPoolSourceMissing, "Engine voice pool: no voice source to retire");
ENGINE_TEXT(kTagPoolVoice, "PoolVoice");
ENGINE_TEXT(kTextPoolVoiceNoMemory, "Pool voice: no memory for the voice");
// The range 0..7 is plain text: if the accepted range changes, this message has to be edited by
// hand.
ENGINE_TEXT(kTextVoiceParamIndexRefused, "Pool voice: parameter index outside 0..7 refused");
// Not to be confused with kTagEngineVoicePool above. Both have the same type, so swapping them
// compiles and shows only as a wrong tag.
ENGINE_TEXT(kTagVoicePool, "VoicePool");
ENGINE_TEXT(kTagPoolVoiceArray, "PoolVoiceArray");
ENGINE_TEXT(kTagPoolHeapBuffer, "PoolHeapBuffer");
ENGINE_TEXT(kTagPoolVoiceTable, "PoolVoiceTable");
ENGINE_TEXT(kTextVoicePoolNoMemory, "Voice pool: no memory for the pool");
ENGINE_TEXT(kTextPoolVoiceArrayNoMemory, "Voice pool: no memory for the voice array");
ENGINE_TEXT(kTextPoolHeapBufferNoMemory, "Voice pool: no memory for the heap buffer");
ENGINE_TEXT(kTextPoolVoiceTableNoMemory, "Voice pool: no memory for the voice table");
ENGINE_TEXT(kTextLentBuffer0NoMemory, "Voice pool: no memory for a lent voice's buffer 0");
ENGINE_TEXT(kTextLentBuffer1NoMemory, "Voice pool: no memory for a lent voice's buffer 1");
ENGINE_TEXT(kTextStealGrowNoMemory, "Voice pool: no memory to grow a stolen voice's buffer");
ENGINE_TEXT(kTextPoolVoiceNodeLinked, "Voice pool: a new voice is already linked");
ENGINE_TEXT(kTextPoolFreeListTail, "Voice pool: an empty free list has a last voice");
ENGINE_TEXT(kTagVoiceBank, "VoiceBank");
ENGINE_TEXT(kTagBankPoolArray, "BankPoolArray");
ENGINE_TEXT(kTagVoiceRequest, "VoiceRequest");
ENGINE_TEXT(kTextVoiceBankNoMemory, "Voice bank: no memory for the bank");
ENGINE_TEXT(kTextBankPoolArrayNoMemory, "Voice bank: no memory for the pool array");
ENGINE_TEXT(kTextTooManyBankPools, "Voice bank: more pools than a handle can name");
ENGINE_TEXT(kTextCreateRequestNoMemory, "Voice bank: no memory for a source create request");
ENGINE_TEXT(kTextRetireRequestNoMemory, "Voice bank: no memory for a source retire request");
ENGINE_TEXT(kTextBankPoolIndexRefused, "Voice bank: pool index outside the bank refused");

#undef ENGINE_TEXT

// Gives a view of all 47 constants above. The compiler does not check that the list is complete: a
// text that is defined but not entered here still works by name, yet is absent from what the
// caller receives.
std::span<GuestGlobalBase* const> VoicesConstantGuestGlobals() {
  // Only addresses are stored, so filling the array reads none of the texts. Being static, it is
  // built once and outlives the returned span.
  static GuestGlobalBase* const globals[] = {
      &kTagVoiceStateRecord,
      &kTagVoiceParamRecord,
      &kTagSampleBuffer0,
      &kTagSampleBuffer1,
      &kTextStateRecordNoMemory,
      &kTextParamRecordNoMemory,
      &kTextSampleBuffer0InUse,
      &kTextSampleBuffer1InUse,
      &kTextSampleBuffer0NoMemory,
      &kTextSampleBuffer1NoMemory,
      &kTextGrowWithoutBuffer,
      &kTagEngineVoice,
      &kTextEngineVoiceNoMemory,
      &kTagEngineVoicePool,
      &kTagEngineVoiceArray,
      &kTagEngineVoiceHeap,
      &kTextEngineVoicePoolNoMemory,
      &kTextEngineVoiceArrayNoMemory,
      &kTextEngineVoiceHeapNoMemory,
      &kTextPoolSourceNotCreated,
      &kTextDerivedPoolSourceNotCreated,
      &kTextPoolSourceMissing,
      &kTagPoolVoice,
      &kTextPoolVoiceNoMemory,
      &kTextVoiceParamIndexRefused,
      &kTagVoicePool,
      &kTagPoolVoiceArray,
      &kTagPoolHeapBuffer,
      &kTagPoolVoiceTable,
      &kTextVoicePoolNoMemory,
      &kTextPoolVoiceArrayNoMemory,
      &kTextPoolHeapBufferNoMemory,
      &kTextPoolVoiceTableNoMemory,
      &kTextLentBuffer0NoMemory,
      &kTextLentBuffer1NoMemory,
      &kTextStealGrowNoMemory,
      &kTextPoolVoiceNodeLinked,
      &kTextPoolFreeListTail,
      &kTagVoiceBank,
      &kTagBankPoolArray,
      &kTagVoiceRequest,
      &kTextVoiceBankNoMemory,
      &kTextBankPoolArrayNoMemory,
      &kTextTooManyBankPools,
      &kTextCreateRequestNoMemory,
      &kTextRetireRequestNoMemory,
      &kTextBankPoolIndexRefused,
  };
  return globals;
}

}  // namespace korvend::soundengine
