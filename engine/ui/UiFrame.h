#pragma once
// The interface's two steps in the engine's frame, on the live renderer:
//   Input::BeginFrame(); Input::HandleEvent(e) for each event; ui::ProcessPointer();
//   ...Update, routines and tweens, LateUpdate...
//   ui::Draw(); render; deferred destruction.
// and ui::Shutdown() before the renderer is destroyed.
namespace engine::ui {

// Routes this frame's pointer (before the game's Update): presses on the interface are taken,
// buttons click. Letterboxing from the renderer's pixel size.
void ProcessPointer();
// Adds every canvas (DrawList::AddScreen, after the world) and world text (DrawList::AddQuad).
void Draw();
// Destroys the text textures and closes the font faces.
void Shutdown();

}  // namespace engine::ui
