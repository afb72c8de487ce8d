// Sample scene descriptions for the scene writer, shared by the tests and
// the fuzz seeds: small pieces, and one scene with something of every kind
// (textures with embedded and named palettes, materials, a skinned lit
// mesh with a blended vertex, an unlit mesh with a dynamic batch and a
// shape, a clipped mesh, nodes bound by name, by pointer and to no mesh,
// cameras, lights, a marker, a curve driving a transform and a joint
// matrix, a colour record).
#pragma once

#include <string>

#include "lib/scene_writer.h"

SceneVertex SceneSample_Vertex(float x, float y, int joint = 0);
// A strip of two triangles over the rectangle, its left and right vertices
// on the two joints.
SceneStrip SceneSample_Quad(float x0, float y0, float x1, float y1, int leftJoint = 0, int rightJoint = 0);
// A mesh with a chain of joints named "<name>_j<i>" and no batches.
SceneMesh SceneSample_Mesh(const std::string& name, uint32_t kind, int joints);
SceneMaterial SceneSample_Material(const std::string& name, const std::string& texture = "");
SceneDesc SceneSample_Demo(const std::string& name = "demo");
