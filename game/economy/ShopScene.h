#pragma once
// Adds the shop dialog and the new-cat announcement to a scene: their canvas, the two dialogs
// (hidden), their managers, and their part of the state dump ("shop": the cat page's level,
// prices and buttons; "unlock": the cat announced). The layout comes from
// assets/content/shop-layout.json; a broken file throws ContentError naming the file and field.
namespace engine {
class Scene;
}

void BuildShop(engine::Scene& scene);
