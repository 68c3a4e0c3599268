#pragma once
// The editor's two functions, handed to the editor delegate by the Morvane
// constructor: one creates the graphics object, the other lays out the controls.

namespace iplug {
class IGraphics;
}
class Morvane;

// UI thread: creates the graphics object whose editor delegate is plugin;
// the delegate takes ownership.
iplug::IGraphics* CreateEditorGraphics(Morvane& plugin);

// UI thread: attaches the editor's controls to graphics, once per opening.
void LayoutEditor(iplug::IGraphics* graphics);
