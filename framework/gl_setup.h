// The fixed OpenGL state of the framework: lights, fog, camera, projection and the
// OpenGL test box's choosers.
#pragma once

#include <string>

namespace hlc {

// The seven choosers of the OpenGL test box (1-based entries, as the choosers hold them).
struct GlTestChoosers {
    int cull = 1;         // 1 Enabled, 2 Disabled
    int depth = 1;        // 1 Enabled, 2 Disabled
    int colmaterial = 1;  // 1 Disabled, 2..6 GL_EMISSION .. GL_AMBIENT_AND_DIFFUSE
    int blend = 1;        // 1 Enabled, 2 Disabled
    int material = 1;     // 1 Disabled, 2..8 GL_EMISSION .. GL_COLOR_INDEXES
    int stencil = 1;      // stored only
    int bit16 = 1;        // stored only
};

// The vertical field of view is fovx x 3 / 4 degrees.
inline constexpr int kFovX = 47;

// Step 4 of the context set-up: clear values, lights, depth, blending, colour material.
void applyFixedGlState(bool wireOverlay);
// The two spot lights.
void Gamelight();
// Applies the test box; answers blendtest (the blend chooser is not on its first entry).
bool applyGlTestChoosers(const GlTestChoosers& choosers);
// The shininess the material chooser sets: the entry's GL constant, kept within what GL
// accepts (0..128), or a negative value for "Disabled".
float materialChooserShininess(int entry);
void applyFog();
// Perspective of fovx x 3 / 4 degrees at `aspect`, near 1, far 50; leaves the model-view
// matrix selected.
void applyProjection(int viewportWidth, int viewportHeight, double aspect);
// The model-view camera looking down on the table.
void applyCamera();

// showglinfo's text: "GL_DEPTH_BITS=24, GL_STENCIL_BITS=8, ...".
std::string glInfoText();

}  // namespace hlc
