// The scene picture tool's output in the program folder: every file of every texture
// detail and environment, decodable at its power-of-two size, and every param.txt
// readable by the loader's rules.
#include <gtest/gtest.h>

#include <string>

#include "framework/texture.h"
#include "tests/table/scene_test_env.h"

using namespace hlc;

namespace {

// Walks the environment folders on disk and then the title pictures, comparing what is there with
// a fixed list of names and sizes. In each environment folder param.txt comes first, because the
// table model in its first value decides which optional table textures must exist. Pictures go
// through one decode helper that answers {0, 0} for an unreadable or undecodable file, so either
// failure shows up as a size mismatch naming the file.
struct Size {
    int w, h;
};

// The picture decoded with the framework's readers; {0, 0} when it does not decode.
Size decoded(const std::string& path) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return {0, 0};
    RgbPicture pic;
    // The length test keeps size() - 4 from wrapping below zero on a short path; names without the
    // .bmp ending go to the JPEG decoder.
    const bool bmp = path.size() > 4 && path.substr(path.size() - 4) == ".bmp";
    const std::string err = bmp ? DecodeBmp(*bytes, pic) : DecodeJpeg(*bytes, pic);
    if (!err.empty()) return {0, 0};
    return {pic.width, pic.height};
}

TEST(ScenePics, EveryEnvironmentFolderIsComplete) {
    for (int d = 1; d <= 3; ++d) {
        const int full = 128 << d;  // 256, 512, 1024
        for (int env = 1; env <= 9; ++env) {
            SCOPED_TRACE("detail " + std::to_string(d) + " env " + std::to_string(env));
            const std::string dir = EnvFolder(d, env);
            const auto text = ReadTextFile(dir + "/param.txt");
            ASSERT_TRUE(text.has_value());
            const auto v = ReadParamText(*text);
            ASSERT_TRUE(v.has_value()) << *text;
            // The first value packs two settings: 13 means tens digit 1 and model 3.
            const int model = (*v)[0] % 10;
            // Indexed by environment, so entry 0 is only padding; environments 2 and 3 share model
            // 1.
            static constexpr int kModels[10] = {0, 0, 1, 1, 2, 3, 4, 5, 6, 7};
            EXPECT_EQ(model, kModels[env]);
            EXPECT_EQ((*v)[12] > 0, env == 3) << "only the glass table is translucent";
            EXPECT_NE((*v)[11], 0) << "gray";
            EXPECT_NE((*v)[13], 0) << "ref_weg";

            struct File {
                const char* name;
                Size size;
                bool wanted;
            } files[] = {
                {"wand.jpg", {full, full}, true},          {"boden.jpg", {full, full}, true},
                {"tisch.jpg", {full, full}, true},         {"wandlm.jpg", {full / 2, full / 2}, true},
                {"bodenlm.jpg", {full / 2, full / 2}, true}, {"tischlm.jpg", {full / 2, full / 2}, true},
                {"out.jpg", {full, full / 2}, true},       {"tischk.jpg", {256, 64}, true},
                {"tischk2.jpg", {256, 64}, true},          {"tisch2.jpg", {full, full}, model >= 3 && model <= 5},
                {"tisch3.jpg", {full, full}, model >= 3},
            };
            for (const File& f : files) {
                const std::string path = dir + "/" + f.name;
                // Compares in both directions: a model 6 folder that holds tisch2.jpg fails just
                // as a model 3 folder without it does.
                EXPECT_EQ(FileExists(path), f.wanted) << f.name;
                if (!f.wanted) continue;
                const Size s = decoded(path);
                EXPECT_EQ(s.w, f.size.w) << f.name;
                EXPECT_EQ(s.h, f.size.h) << f.name;
            }
        }
    }
}

TEST(ScenePics, TitleBackgroundAndEye) {
    struct File {
        const char* name;
        Size size;
    } files[] = {{"back.bmp", {1024, 1024}}, {"eye.bmp", {128, 64}}, {"eyea.bmp", {128, 64}}};
    for (const File& f : files) {
        const Size s = decoded(kBilderDir + "/" + f.name);
        EXPECT_EQ(s.w, f.size.w) << f.name;
        EXPECT_EQ(s.h, f.size.h) << f.name;
    }
    // the eye's mask gives it a transparent surround
    TTexture eye;
    ASSERT_EQ(eye.load(true, kBilderDir + "/eye.bmp"), "");
    // Must stop the test on a mismatch, since the alpha reads below index into this buffer; the
    // centre's is byte (32 * 128 + 64) * 4 + 3 = 16643 of 32768.
    ASSERT_EQ(eye.rgba.size(), 128u * 64 * 4);
    EXPECT_EQ(eye.rgba[3], 0) << "corner";
    EXPECT_EQ(eye.rgba[(32 * 128 + 64) * 4 + 3], 255) << "centre";
}

}  // namespace
