/*
 * Keeps one process-wide slot for the open dialog. SetDialog fills it, UnSetDialog empties it, and
 * the queries go through CurrentDialog, which checks that the owner still exists.
 */
#include "game/app/AppShell.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/content/Content.h"

namespace {

struct Slot {
  IDialog* dialog = nullptr;
  engine::Handle<engine::Component> owner;  // to notice a dialog destroyed while open
  bool tracked = false;
  bool enabled = false;
};

Slot& TheSlot() {
  static Slot slot;
  return slot;
}

}  // namespace

namespace AppShell {

IDialog* CurrentDialog() {
  const Slot& s = TheSlot();
  // A dialog that is also a Component is followed by its handle, so its raw pointer is not
  // returned after destruction. Others stay until replaced or unset.
  if (!s.dialog || (s.tracked && !s.owner)) return nullptr;
  return s.dialog;
}

bool IsDialogEnable() { return TheSlot().enabled && CurrentDialog(); }

void SetDialog(IDialog& dialog) {
  IDialog* open = CurrentDialog();
  // Closed before the slot is written, so its own UnSetDialog cannot wipe the new entry.
  if (open && open != &dialog) open->DisableHud();
  Slot& s = TheSlot();
  auto* owner = dynamic_cast<engine::Component*>(&dialog);
  s.dialog = &dialog;
  s.owner = owner;
  s.tracked = owner != nullptr;
  s.enabled = true;
}

void UnSetDialog(IDialog& dialog) {
  Slot& s = TheSlot();
  if (s.dialog == &dialog) {
    s.dialog = nullptr;
    s.owner.Reset();
    s.tracked = false;
  }
  s.enabled = false;
}

void OpenUrlStore() {
  if (Content::Loaded()) engine::Engine::Instance().OpenUrl(Content::Get().storeLink);
}

void RecordTouchButton(std::string_view) {}
void DisableTouch() {}
void EnableTouch() {}

}  // namespace AppShell
