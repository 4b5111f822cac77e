// Shadow volumes ended on the table: the side strip of a caster's volume, each outline
// point paired with its point pushed away from the light, and while the caster pass runs
// the pushed points put onto a plane just below the cloth and closed with a cap there.
// Everything above that plane is shadowed as by the full-length volume; what lies below
// it (the floor under and beside the table) gets no shadow through the table, and the
// volumes no longer sweep the screen down to the far plane.
#pragma once

#include <array>
#include <vector>

#include "table/scene_frame.h"

namespace hlc {

// Height of the receiving plane in the table frame: the lower end of the table's edge band.
inline constexpr float kShadowFloor = -0.2f;

// Takes the plane from the table frame (the caster pass), or drops it: without a plane
// the volumes keep their full length and no cap.
void SetShadowPlane();
void ClearShadowPlane();
bool HasShadowPlane();
// False: the caster pass sets no plane (for comparing the two).
extern bool shadowplanes;

// One volume as its emitter walks its outline.
class TShadowVolume {
public:
    void clear() { near_.clear(), far_.clear(); }
    void add(float x, float y, float z, float fx, float fy, float fz) {
        near_.push_back({x, y, z});
        far_.push_back({fx, fy, fz});
    }
    bool empty() const { return near_.empty(); }
    // Emits the strip (GL_TRIANGLE_STRIP or GL_QUAD_STRIP) in the model space of the
    // modelview matrix m, ended on the plane with its cap when every pushed point reaches
    // the plane, else at full length.
    void emit(unsigned mode, const TMatrix16& m);

private:
    std::vector<std::array<float, 3>> near_, far_;
};

}  // namespace hlc
