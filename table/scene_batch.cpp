// Gathered drawing of many small models.
#include "table/scene_batch.h"

#include "platform/gl.h"

namespace hlc {

// Collects primitives in memory and sends them to GL grouped by state, which saves draw calls when
// many small models are drawn. A TSceneBatchScope opens a batch and makes it the current one;
// begin() then picks a group and records the matrix, vertex() stores transformed points, end()
// notes the range, and close() draws the groups. Texture, colour and texture coordinates are
// tracked in the batch meanwhile and handed back to GL at the close.
TSceneBatch* scenebatch = nullptr;
bool scenebatching = true;

// Starts from GL's own current values, so primitives that set no colour, coordinate or texture
// look as they would when drawn directly. Clearing the vertex list keeps its storage for the next
// use.
void TSceneBatch::open() {
    vertices_.clear();
    groups_.clear();
    barrier_ = 0;
    inPrim_ = false;
    prims_ = 0;
    GLint tex = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex);
    bound_ = tex;
    glGetFloatv(GL_CURRENT_NORMAL, objNormal_);
    glGetFloatv(GL_CURRENT_COLOR, colour_);
    float t[4];
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, t);
    tex_[0] = t[0], tex_[1] = t[1];
    open_ = true;
}

// The reference holds only until another run is added to the group.
TSceneBatch::Run& TSceneBatch::runFor(Group& g, unsigned mode) {
    for (Run& r : g.runs)
        if (r.mode == mode) return r;
    g.runs.push_back(Run{mode, {}, {}});
    return g.runs.back();
}

void TSceneBatch::begin(unsigned mode) {
    Key k;
    // The texture comes from bound_ because bind() only records it; the enables and the cull face
    // are read from GL itself.
    k.texture = bound_;
    k.textured = glIsEnabled(GL_TEXTURE_2D);
    k.lit = glIsEnabled(GL_LIGHTING);
    k.blended = glIsEnabled(GL_BLEND);
    GLint cull = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cull);
    k.cullFace = static_cast<unsigned>(cull);
    // Opaque primitives may go before others of another state (the depth test sorts them
    // out); a blended one keeps its place behind everything gathered so far.
    std::size_t g = groups_.size();
    // The search starts at the barrier. Given opaque A, blended B and again opaque A, the barrier
    // stands at 2 after B, so the second A opens a third group and is not drawn before B.
    if (!k.blended) {
        for (std::size_t i = barrier_; i < groups_.size(); ++i)
            if (groups_[i].key == k) {
                g = i;
                break;
            }
    } else if (!groups_.empty() && groups_.back().key == k) {
        g = groups_.size() - 1;
    }
    if (g == groups_.size()) groups_.push_back(Group{k, {}});
    if (k.blended) barrier_ = groups_.size();
    // Kept as an index, since a pointer would not survive growth of the group list.
    group_ = g;

    // One matrix serves the whole primitive, so it has to be set before begin().
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix_);
    // the normal goes through the inverse transpose of the upper 3 x 3, as GL does it
    const float* m = matrix_;
    const double a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], gg = m[2], h = m[6], i = m[10];
    const double A = e * i - f * h, B = f * gg - d * i, C = d * h - e * gg;
    const double det = a * A + b * B + c * C;
    const double nx = objNormal_[0], ny = objNormal_[1], nz = objNormal_[2];
    if (det != 0) {
        // the inverse transpose is the cofactor matrix divided by det
        normal_[0] = static_cast<float>((A * nx + B * ny + C * nz) / det);
        normal_[1] = static_cast<float>(((c * h - b * i) * nx + (a * i - c * gg) * ny + (b * gg - a * h) * nz) / det);
        normal_[2] = static_cast<float>(((b * f - c * e) * nx + (c * d - a * f) * ny + (a * e - b * d) * nz) / det);
    } else {
        // A matrix without an inverse gives a zero normal instead of a division by zero.
        normal_[0] = normal_[1] = normal_[2] = 0;
    }
    mode_ = mode;
    primFirst_ = static_cast<int>(vertices_.size());
    inPrim_ = true;
}

// Empty primitives are dropped. Each range is stored separately, so fans and strips of one run are
// not joined to each other.
void TSceneBatch::end() {
    if (!inPrim_) return;
    inPrim_ = false;
    const int n = static_cast<int>(vertices_.size()) - primFirst_;
    if (n == 0) return;
    Run& r = runFor(groups_[group_], mode_);
    r.first.push_back(primFirst_);
    r.count.push_back(n);
    ++prims_;
}

// GL matrices are stored by column, so the translation sits in elements 12 to 14. The fourth row
// is not used, which requires an affine modelview matrix. Colour and coordinate are copied as they
// stand now, as glVertex would do.
void TSceneBatch::vertex(float x, float y, float z) {
    if (!inPrim_) return;
    const float* m = matrix_;
    Vertex v;
    v.pos[0] = m[0] * x + m[4] * y + m[8] * z + m[12];
    v.pos[1] = m[1] * x + m[5] * y + m[9] * z + m[13];
    v.pos[2] = m[2] * x + m[6] * y + m[10] * z + m[14];
    for (int k = 0; k < 3; ++k) v.normal[k] = normal_[k];
    v.tex[0] = tex_[0], v.tex[1] = tex_[1];
    for (int k = 0; k < 4; ++k) v.colour[k] = colour_[k];
    vertices_.push_back(v);
}

void TSceneBatch::texCoord(float s, float t) { tex_[0] = s, tex_[1] = t; }

void TSceneBatch::colour(float r, float g, float b, float a) {
    colour_[0] = r, colour_[1] = g, colour_[2] = b, colour_[3] = a;
}

namespace {

void setCap(GLenum cap, bool on) {
    if (on)
        glEnable(cap);
    else
        glDisable(cap);
}

}  // namespace

// A second call does nothing, and a primitive still being gathered is finished first.
void TSceneBatch::close() {
    if (!open_) return;
    end();
    open_ = false;
    lastPrims_ = prims_;
    lastDraws_ = 0;
    const bool textured = glIsEnabled(GL_TEXTURE_2D), lit = glIsEnabled(GL_LIGHTING), blended = glIsEnabled(GL_BLEND);
    GLint cull = 0, matrixMode = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &cull);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    if (!vertices_.empty()) {
        // The points are already in eye space, so they must be drawn under an identity matrix or
        // they would be transformed twice.
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        // Saves the caller's array pointers and array enables, which the following calls
        // overwrite.
        glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
        const GLsizei stride = sizeof(Vertex);
        const Vertex* v = vertices_.data();
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, stride, v->pos);
        glNormalPointer(GL_FLOAT, stride, v->normal);
        glTexCoordPointer(2, GL_FLOAT, stride, v->tex);
        glColorPointer(4, GL_FLOAT, stride, v->colour);
        for (const Group& g : groups_) {
            setCap(GL_TEXTURE_2D, g.key.textured);
            setCap(GL_LIGHTING, g.key.lit);
            setCap(GL_BLEND, g.key.blended);
            glCullFace(g.key.cullFace);
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(g.key.texture));
            for (const Run& r : g.runs) {
                glMultiDrawArrays(r.mode, r.first.data(), r.count.data(), static_cast<GLsizei>(r.first.size()));
                ++lastDraws_;
            }
        }
        glPopClientAttrib();
        glPopMatrix();
    }
    glMatrixMode(static_cast<GLenum>(matrixMode));
    setCap(GL_TEXTURE_2D, textured);
    setCap(GL_LIGHTING, lit);
    setCap(GL_BLEND, blended);
    glCullFace(static_cast<GLenum>(cull));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound_));
    // GL leaves the current colour, coordinate and normal undefined after drawing from arrays, so
    // they are set explicitly.
    glColor4fv(colour_);
    glTexCoord2fv(tex_);
    glNormal3fv(objNormal_);
}

// With batching switched off batch_ stays null and both ends of the scope do nothing. A nested
// scope needs a batch of its own, because open() discards what the given batch has gathered.
TSceneBatchScope::TSceneBatchScope(TSceneBatch& batch)
    : batch_(scenebatching ? &batch : nullptr), previous_(scenebatch) {
    if (!batch_) return;
    batch_->open();
    scenebatch = batch_;
}

// The outer batch, if there is one, becomes current again before this one is drawn.
TSceneBatchScope::~TSceneBatchScope() {
    if (!batch_) return;
    scenebatch = previous_;
    batch_->close();
}

}  // namespace hlc
