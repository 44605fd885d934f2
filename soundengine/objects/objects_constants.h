/*
 * Declares the report texts and allocation tags shared by the insert and position cursor code,
 * with one function that hands out guest globals as a list.
 */
#pragma once
// The texts of the engine objects' reports and allocation tags: insert
// connections and position cursors (image_constants_objects.cpp).

#include "soundengine/engine_texts.h"

#include <span>

namespace korvend::soundengine {

// These are extern declarations only, so the files that include them share one object per text,
// and each needs exactly one definition.
extern ImageConstant<EngineText> kTagInsertNode;
extern ImageConstant<EngineText> kTagInsertConnection;
extern ImageConstant<EngineText> kNameInsertTargetNode;
extern ImageConstant<EngineText> kNameInsertHolderNode;
extern ImageConstant<EngineText> kTextInsertNodeNoMemory;
extern ImageConstant<EngineText> kTextInsertConnectionNoMemory;
extern ImageConstant<EngineText> kTextAttachNullInsert;
extern ImageConstant<EngineText> kTextInsertAlreadyAttached;
extern ImageConstant<EngineText> kTextDetachNullInsert;
extern ImageConstant<EngineText> kTagPositionCursorList;
extern ImageConstant<EngineText> kTagPositionCursor;
extern ImageConstant<EngineText> kTextCursorListNoMemory;
extern ImageConstant<EngineText> kTextCursorNoMemory;

// The span does not own the pointers it shows, so the array behind it must outlive its users. The
// pointers are const, the globals they lead to are not.
std::span<GuestGlobalBase* const> ObjectConstantGuestGlobals();

}  // namespace korvend::soundengine
