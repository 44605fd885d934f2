/*
 * Defines the tags, node names and messages for inserts, their connections, and position cursors,
 * and returns them as one span. An insert connection has two named sides, target and holder, and
 * its messages cover attaching and detaching.
 */
#include "soundengine/objects/objects_constants.h"

namespace korvend::soundengine {

#define ENGINE_TEXT(name, text) ImageConstant<EngineText> name{#name, MakeImageText<80>(text)}

ENGINE_TEXT(kTagInsertNode, "InsertNode");
ENGINE_TEXT(kTagInsertConnection, "InsertConnection");
ENGINE_TEXT(kNameInsertTargetNode, "InsertTargetSide");
ENGINE_TEXT(kNameInsertHolderNode, "InsertHolderSide");
ENGINE_TEXT(kTextInsertNodeNoMemory, "Insert node: no memory for the node");
ENGINE_TEXT(kTextInsertConnectionNoMemory, "Insert connection: no memory for the connection");
// Attaching has two separate refusals, a null insert and a connection that already has one, so an
// attached insert must be detached before another can take its place.
ENGINE_TEXT(kTextAttachNullInsert, "Insert connection: no insert to attach");
ENGINE_TEXT(kTextInsertAlreadyAttached, "Insert connection: an insert is already attached");
ENGINE_TEXT(kTextDetachNullInsert, "Insert connection: no insert to detach");
// The list and its cursors have separate tags and separate memory messages, so a failure shows
// which of the two was being created.
ENGINE_TEXT(kTagPositionCursorList, "PositionCursorList");
ENGINE_TEXT(kTagPositionCursor, "PositionCursor");
ENGINE_TEXT(kTextCursorListNoMemory, "Position cursor list: no memory for the list");
ENGINE_TEXT(kTextCursorNoMemory, "Position cursor: no memory for the cursor");

#undef ENGINE_TEXT

std::span<GuestGlobalBase* const> ObjectConstantGuestGlobals() {
  // The array is built once and lives as long as the program, so a caller may keep the returned
  // span.
  static GuestGlobalBase* const globals[] = {
      &kTagInsertNode,
      &kTagInsertConnection,
      &kNameInsertTargetNode,
      &kNameInsertHolderNode,
      &kTextInsertNodeNoMemory,
      &kTextInsertConnectionNoMemory,
      &kTextAttachNullInsert,
      &kTextInsertAlreadyAttached,
      &kTextDetachNullInsert,
      &kTagPositionCursorList,
      &kTagPositionCursor,
      &kTextCursorListNoMemory,
      &kTextCursorNoMemory,
  };
  return globals;
}

}  // namespace korvend::soundengine
