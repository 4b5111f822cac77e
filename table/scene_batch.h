// Gathered drawing: while a batch is open, the scene's primitives are not sent one by one
// but kept in eye space (each with the modelview matrix and the state it was given under)
// and sent at the close with one call per state and primitive type. Hundreds of small
// models with their own matrices and textures then cost a few draws instead of one each.
#pragma once

#include <cstdint>
#include <vector>

namespace hlc {

class TSceneBatch {
public:
    // The GL state a primitive is drawn under, as read when it begins.
    struct Key {
        std::int32_t texture = 0;
        bool textured = false, lit = false, blended = false;
        unsigned cullFace = 0;
        bool operator==(const Key&) const = default;
    };

    // Opens the batch: the scene's emission comes here until close(). Nothing may change
    // the GL state in between except the enables, the cull face and the texture the key
    // holds, the current colour, normal and texture coordinate, and the matrices.
    void open();
    // Draws what was gathered in the order the states first came, blended primitives in
    // their own order after everything before them, and leaves the GL state as the single
    // draws would have left it.
    void close();
    bool isOpen() const { return open_; }

    // The emission seam (scene_emit.h) while the batch is open.
    void begin(unsigned mode);
    void end();
    void vertex(float x, float y, float z);
    void texCoord(float s, float t);
    void colour(float r, float g, float b, float a);
    void bind(std::int32_t texture) { bound_ = texture; }

    // What the last close drew: gathered primitives and GL draw calls.
    int primitives() const { return lastPrims_; }
    int drawCalls() const { return lastDraws_; }

private:
    struct Vertex {
        float pos[3], normal[3], tex[2], colour[4];
    };
    struct Run {
        unsigned mode;
        std::vector<int> first, count;
    };
    struct Group {
        Key key;
        std::vector<Run> runs;
    };
    Run& runFor(Group& g, unsigned mode);

    bool open_ = false;
    std::vector<Vertex> vertices_;
    std::vector<Group> groups_;
    std::size_t barrier_ = 0;  // opaque primitives join groups from here on
    // the primitive being gathered
    bool inPrim_ = false;
    unsigned mode_ = 0;
    int primFirst_ = 0;
    std::size_t group_ = 0;
    float matrix_[16] = {};
    float normal_[3] = {0, 0, 1};  // the current normal in eye space
    float objNormal_[3] = {0, 0, 1};
    // current values, as the single draws would leave them
    float tex_[2] = {0, 0};
    float colour_[4] = {1, 1, 1, 1};
    std::int32_t bound_ = 0;
    int prims_ = 0, lastPrims_ = 0, lastDraws_ = 0;
};

// The open batch, or null (the primitives go to GL at once).
extern TSceneBatch* scenebatch;
// False: batch scopes gather nothing and the primitives go to GL one by one (for
// comparing the two).
extern bool scenebatching;

// Opens the batch for a scope and closes it at its end.
class TSceneBatchScope {
public:
    explicit TSceneBatchScope(TSceneBatch& batch);
    ~TSceneBatchScope();
    TSceneBatchScope(const TSceneBatchScope&) = delete;
    TSceneBatchScope& operator=(const TSceneBatchScope&) = delete;

private:
    TSceneBatch* batch_;
    TSceneBatch* previous_;
};

}  // namespace hlc
