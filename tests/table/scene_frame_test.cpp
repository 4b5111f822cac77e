// The frame renderer: the part and pass sequence of every effect type, the camera, the
// capability switch, the matrix helpers and the darkening quad's alpha.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/services_net.h"
#include "table/room_models.h"
#include "table/table_layout.h"
#include "table/scene_emit.h"
#include "tests/table/scene_test_env.h"

using namespace hlc;

namespace {

// Runs the frame renderer on one small GL context shared by the whole suite and checks it mainly
// by what it reports, not by its pixels. The scenetrace hook turns a paintframe call into a line
// of text, scenerecorder catches the vertices of a single paintpart, and GL queries read back
// matrices, capabilities and stack depth. The tests change global settings and options as they go,
// so SetUp resets the scene and both reflection settings before each one, and TearDown unhooks the
// trace and the recorder even when a test stops early.
class SceneFrame : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app_ = std::make_unique<GLTestApp>(256, 192); }
    static void TearDownTestSuite() { app_.reset(); }
    void SetUp() override {
        // The skip returns from SetUp, so nothing below it runs without a context.
        if (!app_->ok()) GTEST_SKIP() << "no display";
        ResetScene(app_->app.get());
        envparam.reflection = 1;
        envparam.tableReflection = 1;
        // The context outlives each test, so an error left by an earlier one would otherwise be
        // blamed on this one.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override {
        scenetrace = nullptr;
        scenerecorder = nullptr;
    }
    THLCApplication& app() { return **app_; }

    // The frame as text: "part.pass" per scene part (+"e" noedge, +"b" benchmark) and a
    // letter per stencil step.
    static std::string frameOrder(std::uint8_t effects, bool bench) {
        std::string out;
        // The callback holds out by reference, so it has to be unhooked before this function
        // returns.
        scenetrace = [&](const TSceneStep& s) {
            if (!out.empty()) out += ' ';
            const std::string step = s.step;
            if (step.empty()) {
                // An empty step name marks a scene part: part 1 in pass 5 with noedge and
                // benchmark set becomes "1.5eb".
                out += std::to_string(s.part) + "." + std::to_string(s.pass) + (s.noedge ? "e" : "") + (s.benchmark ? "b" : "");
            } else {
                // A step name that is not in this table adds no letter but keeps its space, so the
                // text no longer matches the expected one.
                static const std::pair<const char*, const char*> kLetters[] = {
                    {"mirrormaskbegin", "M"}, {"mirrordrawbegin", "D"}, {"mirrorend", "E"},  {"shadowvolumebegin", "S"},
                    {"shadowvolumeback", "V"}, {"shadowdarkenbegin", "K"}, {"shadowend", "X"}};
                for (const auto& [name, letter] : kLetters)
                    if (step == name) out += letter;
            }
        };
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        paintframe(effects, bench);
        scenetrace = nullptr;
        return out;
    }

    static std::unique_ptr<GLTestApp> app_;
};
std::unique_ptr<GLTestApp> SceneFrame::app_;

const std::string kPlain = "0.0 0.1 1.0 1.1 2.2 3.2 7.2";
// The mirror block goes in after 1.1: part 1 is drawn without its edge between M and D, parts 3
// and 2 follow in pass 4 up to E, and then part 1 comes again in pass 6 before the plain order
// resumes.
const std::string kMirror = "0.0 0.1 1.0 1.1 M 1.5e D 3.4 2.4 E 1.6 2.2 3.2 7.2";
// The shadow block sits between 3.2 and 7.2. Part 4 is drawn twice, once on each side of V, and
// part 5 follows once K has begun the darkening.
const std::string kShadow = "0.0 0.1 1.0 1.1 2.2 3.2 S 4.2 V 4.2 K 5.2 X 7.2";
const std::string kBoth = "0.0 0.1 1.0 1.1 M 1.5e D 3.4 2.4 E 1.6 2.2 3.2 S 4.2 V 4.2 K 5.2 X 7.2";

TEST_F(SceneFrame, PartAndPassSequenceOfEveryEffectType) {
    struct Case {
        std::uint8_t effects;
        bool tableReflection;
        int reflection;
        bool effectsOff;
        std::string order;
    } cases[] = {
        {0, true, 1, false, kPlain},
        {2, true, 1, false, kShadow},
        {3, true, 1, false, kMirror},
        {4, true, 1, false, kBoth},
        // environments 5 and 8, and reflection 0: only the shadows
        {4, false, 1, false, kShadow},
        {4, true, 0, false, kShadow},
        {3, false, 1, false, kPlain},
        // the effects-off switch: 2, 3 and 4 draw like 0
        {2, true, 1, true, kPlain},
        {3, true, 1, true, kPlain},
        {4, true, 1, true, kPlain},
        // the pick render: the cards' pick pass alone
        {1, true, 1, false, "2.6"},
    };
    // Each case writes all three settings, so none depends on the one before; the last case leaves
    // the effects-off switch released for later tests.
    for (const Case& c : cases) {
        envparam.tableReflection = c.tableReflection;
        envparam.reflection = c.reflection;
        app().appoptions.setSw(kDbgNoEffects, c.effectsOff);
        EXPECT_EQ(frameOrder(c.effects, false), c.order) << "effects " << int(c.effects);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "effects " << int(c.effects);
    }
}

TEST_F(SceneFrame, BenchmarkFrameReplacesPartsButKeepsTheStencilSteps) {
    // This is kBoth with a b after each part; the stencil letters stay as they are.
    EXPECT_EQ(frameOrder(4, true),
              "0.0b 0.1b 1.0b 1.1b M 1.5eb D 3.4b 2.4b E 1.6b 2.2b 3.2b S 4.2b V 4.2b K 5.2b X 7.2b");
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// Save once, restore once: a frame with both effects leaves the attribute stack as it found it.
TEST_F(SceneFrame, EffectsLeaveTheAttributeStackBalanced) {
    GLint before = -1, after = -1;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &before);
    // Leaks would add up over the frames: one push too many in each would leave the depth three
    // higher.
    for (std::uint8_t fx : {2, 3, 4}) paintframe(fx, false);
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
}

TEST_F(SceneFrame, Matinv3InvertsRotationsAndScalings) {
    // For a pure rotation the transpose is already the inverse, so the scaled cases are the ones
    // that tell the two apart: a factor of 2 needs 0.5 in the inverse, where a transpose would
    // keep 2.
    struct Transform {
        float angle, ax, ay, az, sx, sy, sz;
    } cases[] = {
        {0, 0, 0, 1, 1, 1, 1},     {-55, 1, 0, 0, 1, 1, 1},  {30, 0, 0, 1, 2, 0.5f, 1},
        {120, 1, 1, 0, 1, 1, 1},   {7, 0, 1, 0, 0.25f, 3, 0.5f}, {-18, 0.3f, 0.4f, 0.8f, 1.5f, 1.5f, 1.5f},
    };
    for (const Transform& t : cases) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(5, -3, 2);  // ignored by the 3 x 3 block
        glRotatef(t.angle, t.ax, t.ay, t.az);
        glScalef(t.sx, t.sy, t.sz);
        readmodelview();
        TMatrix16 inv;
        // A marker value no case produces by itself, so that a write outside the 3 x 3 block
        // shows.
        inv.fill(42);
        matinv3(modelviewbuf, inv);
        for (int i : {3, 7, 11, 12, 13, 14, 15}) EXPECT_EQ(inv[i], 42) << "element " << i << " is left alone";
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                double sum = 0;
                // Matrices are stored by columns, row r and column c at r + 4 * c. The sum is one
                // element of inverse times matrix, so it must be 1 on the diagonal and 0
                // elsewhere.
                for (int k = 0; k < 3; ++k) sum += inv[r + 4 * k] * modelviewbuf[k + 4 * c];
                EXPECT_NEAR(sum, r == c ? 1.0 : 0.0, 1e-5) << "angle " << t.angle << " at " << r << "," << c;
            }
        // matvec3 with the inverse brings a transformed direction back
        std::array<double, 3> moved, back;
        matvec3(modelviewbuf, moved, 0.2f, -0.7f, 0.4f);
        matvec3(inv, back, float(moved[0]), float(moved[1]), float(moved[2]));
        EXPECT_NEAR(back[0], 0.2, 1e-5);
        EXPECT_NEAR(back[1], -0.7, 1e-5);
        EXPECT_NEAR(back[2], 0.4, 1e-5);
    }
}

// Eye coordinates of a point of the table frame under the current view mode.
std::array<double, 3> tablePointInEye(double x, double y, double z) {
    // tableframe sets the GL matrix and readmodelview then copies it into modelviewbuf; in the
    // other order the result would come from the previous matrix.
    tableframe();
    readmodelview();
    const TMatrix16& m = modelviewbuf;
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
            m[2] * x + m[6] * y + m[10] * z + m[14]};
}

TEST_F(SceneFrame, CameraOfTheViewModes) {
    app().globalmoves[3] = 37;  // globalmoveslow
    app().appoptions.debugview = 0;
    setcamera();
    readmodelview();
    // Elements 0, 5, 10 and 15 are the diagonal, so this expects the identity although the angle
    // is already 37.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(modelviewbuf[i], i % 5 == 0 ? 1 : 0, 1e-9) << i;

    // The reference for the modes below: the table centre, which mode 1 must leave in place, and
    // the table's origin, which it must move.
    const auto still = tablePointInEye(1.68, -2.1, 0);
    const auto corner0 = tablePointInEye(0, 0, 0);
    app().appoptions.debugview = 1;
    const auto centre1 = tablePointInEye(1.68, -2.1, 0);
    const auto corner1 = tablePointInEye(0, 0, 0);
    app().appoptions.debugview = 2;
    const auto centre2 = tablePointInEye(1.68, -2.1, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(centre1[i], still[i], 1e-4) << "mode 1 turns about the table centre";
        // The eye looks along negative z, so 3 units further away means z smaller by 3, with x and
        // y unchanged.
        EXPECT_NEAR(centre2[i], still[i] - (i == 2 ? 3 : 0), 1e-4) << "mode 2 lies 3 units further away";
    }
    // Without this check a mode 1 that did nothing at all would pass the one on the centre.
    EXPECT_GT(std::hypot(corner1[0] - corner0[0], corner1[2] - corner0[2]), 0.5) << "mode 1 turns the rest";

    app().appoptions.debugview = 3;
    setcamera();
    readmodelview();
    // Elements 0 and 1 are the first column, cosine and sine for a turn about z: about 0.799 and
    // 0.602 at 37 degrees.
    EXPECT_NEAR(modelviewbuf[0], std::cos(37 * 3.14159265 / 180), 1e-5);
    EXPECT_NEAR(modelviewbuf[1], std::sin(37 * 3.14159265 / 180), 1e-5);
}

TEST_F(SceneFrame, EnablecapRefusesUnderItsSwitches) {
    struct Case {
        GLenum cap;
        int sw;  // -1: the blend-off switch
    } cases[] = {{GL_LIGHTING, kDbgNoLighting}, {GL_TEXTURE_2D, kDbgNoTextures}, {GL_BLEND, -1}};
    for (const Case& c : cases) {
        const auto hold = [&](bool on) {
            if (c.sw < 0) app().blendtest = on;
            else app().appoptions.setSw(c.sw, on);
        };
        hold(false);
        enablecap(c.cap);
        EXPECT_TRUE(glIsEnabled(c.cap)) << c.cap;
        hold(true);
        // The capability is still on from the call above, so enablecap has to switch it off here;
        // merely skipping the enable would fail.
        enablecap(c.cap);
        EXPECT_FALSE(glIsEnabled(c.cap)) << c.cap << " held off";
        // the other switches leave the capability alone
        enablecap(GL_DEPTH_TEST);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        // Released before the next case, so each capability is tested under its own switch alone.
        hold(false);
    }
}

TEST_F(SceneFrame, GrayGivesClearColourAndDarkeningAlpha) {
    // The expected alphas follow (24 + gray / 2) / 99: gray 50 gives 24 + 25 = 49, gray 0 gives 24
    // and gray 99 gives 73.5, each over 99.
    struct Case {
        int gray;
        float alpha;
    } cases[] = {{50, 49 / 99.0f}, {0, 24 / 99.0f}, {99, 73.5f / 99}};
    for (const Case& c : cases) {
        envparam.gray = c.gray;
        setgray(c.gray);
        GLfloat clear[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        EXPECT_NEAR(clear[0], c.gray / 99.0f, 1e-6);
        EXPECT_EQ(clear[3], 0.0f);
        TSceneRecorder rec;
        scenerecorder = &rec;
        paintpart(kPartQuad, kPassNormal);
        // Unhooked before the assertions, because a failed ASSERT leaves the function and rec goes
        // with it.
        scenerecorder = nullptr;
        ASSERT_EQ(rec.prims.size(), 1u);
        ASSERT_EQ(rec.prims[0].v.size(), 6u);
        for (const TSceneVertex& v : rec.prims[0].v) EXPECT_NEAR(v.a, c.alpha, 1e-6) << "gray " << c.gray;
    }
}

// A network whose slot 2 has a chat text.
class ChattingNet : public NetService {
public:
    std::string chat_text(int slot) override { return slot == 2 ? "Hallo" : ""; }
};

TEST_F(SceneFrame, OverlayShowsBubblesOnlyInNetworkGames) {
    ChattingNet net;
    // Declared after net and so destroyed before it, which keeps the service from outliving its
    // object.
    ScopedService<NetService> useNet(net);
    const int panel = app().CreateCustomDialog(0, 0, 400, 400, 0, "#panel", 0, 0, "", 1.0);
    app().SetCreateIn(panel);
    const int bubble2 = app().CreateObject(ekLabel, 10, "b2", 10);
    const int bubble3 = app().CreateObject(ekLabel, 10, "b3", 40);
    // The app and these globals are shared with the other tests, so the old values are kept for
    // the end.
    const int oldPanel = diIPanel;
    diIPanel = panel;
    elSeatBubble = {};
    elSeatBubble[2] = bubble2;
    elSeatBubble[3] = bubble3;
    cg->SeatCount = 3;
    const int oldSeats = anzspieler;
    anzspieler = 3;
    // Seats and slots get the same numbers, so the text of slot 2 belongs to the bubble of seat 2.
    for (int i = 1; i <= 8; ++i) seatorder[i] = std::int16_t(i);
    // Both bubbles start opposite to what the chat calls for, so the first paint must leave them
    // alone and the second must flip both.
    app().SetVisibleAbsolute(panel, bubble2, false);
    app().SetVisibleAbsolute(panel, bubble3, true);
    const auto shown = [&](int el) { return app().elem(panel, el).visible != 0; };

    paintpart(kPartOverlay, kPassNormal);
    EXPECT_FALSE(shown(bubble2)) << "no bubble outside a network game";
    EXPECT_TRUE(shown(bubble3)) << "nor is one hidden";

    net.isClient = true;
    paintpart(kPartOverlay, kPassNormal);
    EXPECT_TRUE(shown(bubble2));
    EXPECT_FALSE(shown(bubble3)) << "an empty chat hides its bubble";
    // The overlay must hand back the depth test switched on, or whatever is drawn after it would
    // ignore depth.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));

    // Only EXPECT checks stand above, and they do not leave the function, so a failure still
    // reaches this clean-up.
    elSeatBubble = {};
    diIPanel = oldPanel;
    anzspieler = oldSeats;
}

}  // namespace
