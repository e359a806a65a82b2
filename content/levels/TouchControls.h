#pragma once
// The level's touch controls on the level screen, laid out for a landscape phone: a floating stick
// on the left third, the look area over the rest, and on the right under the thumb a big fire
// button that also looks while dragged, with aim, jump/climb, cover and reload around it; sprint
// above the stick, switch gun and shoulder by the gun readout at the top right. The player's
// arrangement (moved, resized, opacity) comes from the layout file; the layout editor opens from
// the pause dialog. Also wires the pause dialog's aim look speed and the desktop mouse look.
namespace sl {

class CameraRig;
class Engine;
struct LevelUi;

void buildTouchControls(Engine& engine, const LevelUi& ui, CameraRig& rig);

}  // namespace sl
