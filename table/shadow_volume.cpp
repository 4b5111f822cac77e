// Shadow volumes ended on the plane below the cloth.
#include "table/shadow_volume.h"

#include "platform/gl.h"
#include "table/scene_emit.h"

namespace hlc {

namespace {

// The plane in eye space: n . X + d = 0, positive above the table.
struct EyePlane {
    bool set = false;
    double n[3] = {0, 0, 1};
    double d = 0;
};
EyePlane plane;

using V3 = std::array<double, 3>;

V3 sub(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V3 cross(const V3& a, const V3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 of(const std::array<float, 3>& p) { return {p[0], p[1], p[2]}; }

}  // namespace

bool shadowplanes = true;

void SetShadowPlane() {
    if (!shadowplanes) {
        plane.set = false;
        return;
    }
    glPushMatrix();
    tableframe();
    readmodelview();
    glPopMatrix();
    const TMatrix16& t = modelviewbuf;
    // the table frame's z axis and its point (0, 0, kShadowFloor) in eye space
    plane.n[0] = t[8], plane.n[1] = t[9], plane.n[2] = t[10];
    const double o[3] = {t[8] * kShadowFloor + t[12], t[9] * kShadowFloor + t[13], t[10] * kShadowFloor + t[14]};
    plane.d = -(plane.n[0] * o[0] + plane.n[1] * o[1] + plane.n[2] * o[2]);
    plane.set = true;
}

void ClearShadowPlane() { plane.set = false; }

bool HasShadowPlane() { return plane.set; }

void TShadowVolume::emit(unsigned mode, const TMatrix16& m) {
    const std::size_t n = near_.size();
    if (n == 0) return;
    bool capped = plane.set;
    std::vector<std::array<float, 3>> ends = far_;
    if (capped) {
        // the plane in the model space of m: a . p + b
        const V3 a = {m[0] * plane.n[0] + m[1] * plane.n[1] + m[2] * plane.n[2],
                      m[4] * plane.n[0] + m[5] * plane.n[1] + m[6] * plane.n[2],
                      m[8] * plane.n[0] + m[9] * plane.n[1] + m[10] * plane.n[2]};
        const double b = m[12] * plane.n[0] + m[13] * plane.n[1] + m[14] * plane.n[2] + plane.d;
        for (std::size_t i = 0; i < n && capped; ++i) {
            const V3 p = of(near_[i]), f = of(far_[i]);
            const double dp = dot(a, p) + b, df = dot(a, f) + b;
            if (!(dp > 0 && df < 0)) {
                capped = false;  // a point under the plane, or a ray that never reaches it
                break;
            }
            const double u = dp / (dp - df);
            for (int k = 0; k < 3; ++k) ends[i][std::size_t(k)] = static_cast<float>(p[std::size_t(k)] + u * (f[std::size_t(k)] - p[std::size_t(k)]));
        }
        if (!capped) ends = far_;
    }
    sceneBegin(mode);
    for (std::size_t i = 0; i < n; ++i) {
        sceneVertex(near_[i][0], near_[i][1], near_[i][2]);
        sceneVertex(ends[i][0], ends[i][1], ends[i][2]);
    }
    sceneEnd();
    if (!capped || n < 3) return;

    // The cap turns the same way as the sides, seen from outside the volume, so that the
    // culling of each round takes it with the sides that face the same way.
    V3 cn{0, 0, 0}, cf{0, 0, 0};
    for (std::size_t i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) cn[std::size_t(k)] += near_[i][std::size_t(k)] / n, cf[std::size_t(k)] += ends[i][std::size_t(k)] / n;
    double sides = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const V3 p = of(near_[i]), f = of(ends[i]), q = of(near_[i + 1]);
        sides += dot(cross(sub(f, p), sub(q, p)), sub(p, cn));
    }
    V3 capNormal{0, 0, 0};
    for (std::size_t i = 0; i < n; ++i) {
        const V3 p = of(ends[i]), q = of(ends[(i + 1) % n]);
        capNormal = {capNormal[0] + (p[1] - q[1]) * (p[2] + q[2]), capNormal[1] + (p[2] - q[2]) * (p[0] + q[0]),
                     capNormal[2] + (p[0] - q[0]) * (p[1] + q[1])};
    }
    const bool reverse = (dot(capNormal, sub(cf, cn)) > 0) != (sides > 0);
    sceneBegin(GL_POLYGON);
    for (std::size_t i = 0; i < n; ++i) {
        const auto& p = ends[reverse ? n - 1 - i : i];
        sceneVertex(p[0], p[1], p[2]);
    }
    sceneEnd();
}

}  // namespace hlc
