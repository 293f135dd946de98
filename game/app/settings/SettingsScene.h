#pragma once
// Adds the settings panel and the language dialog to a scene: their canvas, the two dialogs
// (hidden), the managers that open them, and their part of the state dump (the open dialog's
// texts under "texts", the four settings under "settings"). The layout comes from
// assets/content/settings.json; a broken file throws ContentError naming the file and field.
namespace engine {
class Scene;
}

void BuildSettings(engine::Scene& scene);
