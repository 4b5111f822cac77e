// Immediate-mode emission with the optional recorder.
#include "table/scene_emit.h"

#include "platform/gl.h"
#include "table/scene_batch.h"

namespace hlc {

// Each emit call goes to the scene batch when one is installed and otherwise straight to OpenGL,
// and is then mirrored into the recorder if there is one. The recorder imitates GL's current
// state: colour, texture coordinate and bound texture persist between calls, and sceneVertex
// copies them into the newest primitive that sceneBegin opened.
TSceneRecorder* scenerecorder = nullptr;

void sceneBegin(unsigned mode) {
    if (scenebatch)
        scenebatch->begin(mode);
    else
        glBegin(mode);
    if (scenerecorder) scenerecorder->prims.push_back({mode, scenerecorder->bound, {}});
}

void sceneEnd() {
    if (scenebatch)
        scenebatch->end();
    else
        glEnd();
}

void sceneVertex(float x, float y, float z) {
    if (scenebatch)
        scenebatch->vertex(x, y, z);
    else
        glVertex3f(x, y, z);
    // A vertex sent before the first sceneBegin has no primitive to join, so it is drawn but not
    // recorded.
    if (TSceneRecorder* r = scenerecorder; r && !r->prims.empty()) {
        r->prims.back().v.push_back(
            {x, y, z, r->s, r->t, r->texPending, r->colour[0], r->colour[1], r->colour[2], r->colour[3]});
        // The coordinate itself stays current; clearing the flag marks later vertices as reusing
        // it.
        r->texPending = false;
    }
}

void sceneTexCoord(float s, float t) {
    if (scenebatch)
        scenebatch->texCoord(s, t);
    else
        glTexCoord2f(s, t);
    if (scenerecorder) {
        scenerecorder->s = s;
        scenerecorder->t = t;
        scenerecorder->texPending = true;
    }
}

void sceneColour(float r, float g, float b, float a) {
    if (scenebatch)
        scenebatch->colour(r, g, b, a);
    else
        glColor4f(r, g, b, a);
    if (scenerecorder) {
        float* c = scenerecorder->colour;
        c[0] = r, c[1] = g, c[2] = b, c[3] = a;
    }
}

void sceneBind(std::int32_t texture) {
    if (scenebatch)
        scenebatch->bind(texture);
    else
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    if (scenerecorder) scenerecorder->bound = texture;
}

}  // namespace hlc
