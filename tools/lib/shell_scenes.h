// Scenes of a Shell asset folder, from its readable "scenes.txt": the overlay
// panels' template (a node whose mesh has only named joints) and the menus'
// animated backgrounds (a node with coloured quads that drifts and loops).
//
//   scene NAME                        starts a scene (its node's mesh is NAME_mesh)
//   node NAME                         names its one node
//   joint NAME X Y [PARENT]           a joint, its pivot in its parent (a joint named before)
//   quad X0 Y0 X1 Y1 R,G,B R,G,B      an unlit quad at depth 0, coloured top then bottom
//   drift SECONDS ELEMENT BY          the node matrix's element moves by BY over SECONDS, looping
//
// '#' starts a comment line.
#pragma once

#include <string>
#include <vector>

#include "lib/scene_writer.h"

struct PackageWriter;

// Answers false with the line at fault in `error`.
bool ShellScenes_Parse(const std::string& text, std::vector<SceneDesc>* scenes, std::string* error);
bool ShellScenes_Add(PackageWriter* w, const std::string& text, std::string* error);
