// The fixed OpenGL state, lights, fog, camera, projection and the test box's choosers.
#include "framework/gl_setup.h"

#include <algorithm>

#include "platform/gl.h"

namespace hlc {

// Sends fixed-function state straight to the current OpenGL context and keeps nothing on the C++
// side, so a context must be current for everything here but the shininess lookup. The base state
// calls the light set-up after its own light 0 values, so the position and colours given there are
// the ones that stay. The test box's choosers then override culling, depth test and material on
// top of that base. Projection and camera each reload their own matrix and both end with the
// model-view matrix selected.
void applyFixedGlState(bool wireOverlay) {
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glEnable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);
    const GLfloat position[] = {-2, 4, 0, 1};
    const GLfloat diffuse[] = {1, 1, 1, 0.5f};
    const GLfloat ambient[] = {0.1f, 0.1f, 0.1f, 0.1f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT0, GL_SPECULAR, diffuse);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glEnable(GL_LIGHT0);
    Gamelight();
    glDepthFunc(GL_LEQUAL);
    // Rows are read without padding: a 5-pixel RGB row is 15 bytes, where GL's default alignment
    // of 4 would expect 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
    if (wireOverlay)
        glDisable(GL_TEXTURE_2D);
    else
        glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
}

void Gamelight() {
    const GLfloat position[] = {0.6f, 3.2f, 15.0f, 1.0f};
    const GLfloat direction[] = {0, -0.15f, -1};
    const GLfloat ambient[] = {0.2f, 0.2f, 0.2f, 0.2f};
    const GLfloat light0[] = {0.85f, 0.85f, 0.85f, 0.85f};
    const GLfloat light1[] = {0, 0, 0, 0};
    for (GLenum light : {GL_LIGHT0, GL_LIGHT1}) {
        // GL transforms position and direction by the model-view matrix in force at this call, so
        // the lights depend on when it runs.
        glLightfv(light, GL_POSITION, position);
        glLightfv(light, GL_SPOT_DIRECTION, direction);
        // The light falls off with the 128th power of the cosine: 10 degrees off the axis about 14
        // % is left.
        glLightf(light, GL_SPOT_EXPONENT, 128);
        glLightf(light, GL_SPOT_CUTOFF, 60);
        glLightfv(light, GL_AMBIENT, ambient);
        // Light 1 gets black here and so adds ambient light only.
        const GLfloat* colour = light == GL_LIGHT0 ? light0 : light1;
        glLightfv(light, GL_DIFFUSE, colour);
        glLightfv(light, GL_SPECULAR, colour);
    }
}

float materialChooserShininess(int entry) {
    static constexpr GLenum kNamed[] = {GL_EMISSION, GL_AMBIENT,   GL_DIFFUSE,      GL_SPECULAR,
                                        GL_AMBIENT_AND_DIFFUSE, GL_SHININESS, GL_COLOR_INDEXES};
    // Entries 2..8 map to indexes 0..6. Entry 2 is GL_EMISSION, 5632, which the cap turns into
    // 128, as it does for the other six.
    if (entry < 2 || entry > 8) return -1;
    // the constants themselves (0x1200 and up) lie far above what GL takes
    return std::min(static_cast<float>(kNamed[entry - 2]), 128.0f);
}

bool applyGlTestChoosers(const GlTestChoosers& c) {
    if (c.cull == 1)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
    if (c.depth == 1)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    static constexpr GLenum kColourModes[] = {GL_EMISSION, GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR,
                                              GL_AMBIENT_AND_DIFFUSE};
    // A value outside 1..6 leaves the colour material as it was.
    if (c.colmaterial == 1) {
        glDisable(GL_COLOR_MATERIAL);
    } else if (c.colmaterial >= 2 && c.colmaterial <= 6) {
        glEnable(GL_COLOR_MATERIAL);
        glColorMaterial(GL_FRONT_AND_BACK, kColourModes[c.colmaterial - 2]);
    }
    const float shininess = materialChooserShininess(c.material);
    if (shininess >= 0) {
        glMaterialf(GL_FRONT, GL_SHININESS, shininess);
        glMaterialf(GL_BACK, GL_SHININESS, shininess);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
    }
    // Blending is not switched here; the caller gets the choice as a flag.
    return c.blend != 1;
}

void applyFog() {
    glEnable(GL_FOG);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    // Linear fog: at distance 26 half of the fragment's colour remains, (40 - 26) / 28.
    glFogf(GL_FOG_START, 12.0f);
    glFogf(GL_FOG_END, 40.0f);
}

void applyProjection(int viewportWidth, int viewportHeight, double aspect) {
    glViewport(0, 0, viewportWidth, viewportHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Dividing by 4.0 keeps the fraction: 47 gives 35.25 degrees, while integer division would
    // give 33.
    gluPerspective(kFovX / 4.0 * 3.0, aspect, 1.0, 50.0);
    glMatrixMode(GL_MODELVIEW);
}

void applyCamera() {
    glMatrixMode(GL_MODELVIEW);
    // gluLookAt multiplies onto the current matrix, so without the reset repeated calls would pile
    // up.
    glLoadIdentity();
    gluLookAt(0, 50, 20, 0, 10, -30, 0, 1, 0);
}

std::string glInfoText() {
    static constexpr struct {
        GLenum name;
        const char* label;
    } kItems[] = {{GL_DEPTH_BITS, "GL_DEPTH_BITS="}, {GL_STENCIL_BITS, "GL_STENCIL_BITS="},
                  {GL_ALPHA_BITS, "GL_ALPHA_BITS="}, {GL_RED_BITS, "GL_RED_BITS="},
                  {GL_GREEN_BITS, "GL_GREEN_BITS="}, {GL_BLUE_BITS, "GL_BLUE_BITS="},
                  {GL_STENCIL_FAIL, "GL_STENCIL_FAIL="}};
    std::string text;
    for (const auto& item : kItems) {
        // A name GL rejects leaves the value untouched and so prints as 0.
        GLint value = 0;
        glGetIntegerv(item.name, &value);
        text += item.label + std::to_string(value) + ", ";
    }
    return text;
}

}  // namespace hlc
