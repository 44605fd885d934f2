#include "game/nodes/node_contact_sweep.h"

namespace korvend::nodes {
namespace {

struct SweepScript {
  float value = 0.0f;
  float point[3] = {0.0f, 0.0f, 0.0f};
  float last_length = 0.0f;
};
SweepScript gScript;

}  // namespace

float SweepTask7NodeContacts(GuestPtr<be_f32> /*body*/, GuestPtr<be_f32> /*axis*/, GuestPtr<be_f32> out,
                             float length) {
  gScript.last_length = length;
  if (gScript.value != 0.0f && out) {
    for (int i = 0; i < 3; ++i) out[i] = gScript.point[i];
  }
  return gScript.value;
}

void ScriptNodeContactSweep(float value, float x, float y, float z) {
  gScript.value = value;
  gScript.point[0] = x;
  gScript.point[1] = y;
  gScript.point[2] = z;
}

void ClearNodeContactSweepScript() { gScript = {}; }

float LastNodeContactSweepLength() { return gScript.last_length; }

}  // namespace korvend::nodes
