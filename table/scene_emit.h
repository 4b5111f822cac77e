// The scene's one way to emit geometry: immediate-mode calls that a recorder installed
// by a test also sees, in the coordinates given (before any transform).
#pragma once

#include <cstdint>
#include <vector>

namespace hlc {

struct TSceneVertex {
    float x, y, z;
    float s, t;
    bool hasTex;  // a texture coordinate was given for this vertex
    float r, g, b, a;
};

struct TScenePrimitive {
    unsigned mode;       // GL_QUADS, GL_QUAD_STRIP, GL_TRIANGLE_FAN, GL_TRIANGLE_STRIP
    std::int32_t texture;  // bound when the primitive began
    std::vector<TSceneVertex> v;
};

struct TSceneRecorder {
    std::vector<TScenePrimitive> prims;
    // current state as the scene set it
    std::int32_t bound = 0;
    float colour[4] = {1, 1, 1, 1};
    float s = 0, t = 0;
    bool texPending = false;
};

// Set by tests; null in the game.
extern TSceneRecorder* scenerecorder;

void sceneBegin(unsigned mode);
void sceneEnd();
void sceneVertex(float x, float y, float z);
void sceneTexCoord(float s, float t);
void sceneColour(float r, float g, float b, float a);
void sceneBind(std::int32_t texture);

}  // namespace hlc
