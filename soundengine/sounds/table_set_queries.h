#pragma once
// The questions the engine asks a loaded sound table set: a definition's
// fields (by name, alternate key or row), the template a definition names,
// a template's kind, children, waves and float settings, the variable names
// of a template tree, and what the set's objects hold. Every operation takes
// the set first and a result word last (set to 0, then -1 on failure); none
// changes the set.

#include "generated/default/guest_call.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

// The recursive template operations stop this deep with a report and -1,
// so a template that lists itself or an ancestor cannot exhaust the stack.
inline constexpr uint32_t kTemplateDepthLimit = 16;
// One slot of a variable-name array: a zero-terminated name.
inline constexpr uint32_t kVariableNameSlotBytes = 128;

// Definition getters: the field of the definition found, else 0 (null)
// with -1 in resultOut.
uint32_t GetDefinitionNameAt(uint32_t set, uint32_t row, uint32_t resultOut);
uint32_t GetDefinitionAltKeyAt(uint32_t set, uint32_t row, uint32_t resultOut);
uint32_t GetDefinitionTemplateName(uint32_t set, uint32_t name, uint32_t resultOut);
uint32_t GetDefinitionAltKey(uint32_t set, uint32_t name, uint32_t resultOut);
uint32_t GetDefinitionExtraText(uint32_t set, uint32_t name, uint32_t resultOut);
uint32_t GetDefinitionFlag(uint32_t set, uint32_t name, uint32_t resultOut);
uint32_t GetDefinitionNameByAltKey(uint32_t set, uint32_t altKey, uint32_t resultOut);
uint32_t GetDefinitionExtraTextByAltKey(uint32_t set, uint32_t altKey, uint32_t resultOut);
uint32_t GetDefinitionFlagByAltKey(uint32_t set, uint32_t altKey, uint32_t resultOut);

// Template and composite operations (the set's slots 30, 31, 33, 34, 39
// where named; the recursive ones call through those slots).
int32_t FindTemplateRow(uint32_t set, uint32_t templateName, uint32_t resultOut);
int32_t FindTemplateRowOfDefinition(uint32_t set, uint32_t definitionName, uint32_t resultOut);
uint32_t GetTemplateKind(uint32_t set, uint32_t row, uint32_t resultOut);
uint16_t GetTemplateChildCount(uint32_t set, uint32_t row, uint32_t resultOut);
uint32_t GetTemplateChildName(uint32_t set, uint32_t row, uint32_t child, uint32_t resultOut);
float GetTemplateValueA(uint32_t set, uint32_t row, uint32_t resultOut);
float GetTemplateValueB(uint32_t set, uint32_t row, uint32_t resultOut);
// out: three words (the wave row's channel byte, its column-5 and column-6
// words), zero unless the template's wave is found.
void ResolveTemplateWave(uint32_t set, uint32_t row, uint32_t out, uint32_t resultOut);
uint32_t CountTemplateLeaves(uint32_t set, uint32_t row, uint32_t resultOut);
uint32_t CountDefinitionLeaves(uint32_t set, uint32_t definitionName, uint32_t resultOut);
// names: an array of 128-byte slots; capacity: how many slots it has (0:
// none, nothing is written); count: the slots already filled. Answers the
// new filled count.
uint32_t CollectTemplateVariableNames(uint32_t set, uint32_t templateName, uint32_t names, uint32_t capacity,
                                      uint32_t count, uint32_t resultOut);
uint32_t CollectDefinitionVariableNames(uint32_t set, uint32_t row, uint32_t names, uint32_t capacity,
                                        uint32_t resultOut);

// Objects made from the object table, by index.
uint32_t GetObjectName(uint32_t set, uint32_t index, uint32_t resultOut);
uint32_t GetObjectSecondName(uint32_t set, uint32_t index, uint32_t resultOut);
// The number of the object's curves whose id equals argument.
uint32_t QueryObject(uint32_t set, uint32_t index, uint32_t argument, uint32_t resultOut);

std::span<const GuestFunctionDef> TableSetQueryGuestFunctions();

}  // namespace korvend::soundengine
