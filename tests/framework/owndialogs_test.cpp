// The framework's own dialogs: ids, the option controls, defaults, chooser lists, pages.
#include <gtest/gtest.h>

#include "dialog_test_util.h"
#include "platform/cp1252.h"

namespace hlc {
namespace {

// These tests build the application and read its dialog records without painting or clicking. They
// pin the ids, which follow one another without gaps, the captions and limits of the option
// inputs, the chooser lists and the spread of the controls over the two pages. Other code relies
// on these tables: the option copy reads its settings from these controls. A control added or
// moved in the setup therefore shows up here first.
TEST(OwnDialogs, IdsNamesAndTheActiveDialog) {
    auto app = testing::makeApp();
    const THLCOptions& o = app->appoptions;
    // Later checks in this test use these ids as plain numbers, so this comparison comes first. A
    // dialog inserted in between would shift all the ids after it.
    EXPECT_EQ(std::vector<int>({app->diError, app->diMsgBox, o.diFirstPanel, o.diHelpPanel, o.diOverlay,
                                o.diSettings, o.di_hlcgrafik}),
              std::vector<int>({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(app->dlg(6).name.str(), "HalcynSuite - Einstellungen");
    EXPECT_EQ(app->dlg(7).name.str(), "Grafik/Sound");
    EXPECT_EQ(app->dlg(2).style, 10);
    EXPECT_EQ(app->dlg(3).count, 0);
    EXPECT_EQ(app->ReadCaption(4, o.eHelpText), "Hilfetext");
    EXPECT_TRUE(app->dlg(5).visible);
    // The settings dialog is the active one after the start, while the overlay, id 5, is visible
    // at the same time without being active.
    EXPECT_EQ(app->active, 6);
    EXPECT_FALSE(app->elem(5, o.eFpsLabel).visible);
    // The three buttons follow the text element directly, in the order OK, yes, no.
    EXPECT_EQ(std::vector<int>({app->bMsgBox, app->bMsgYes, app->bMsgNo}),
              std::vector<int>({app->eMsgText + 1, app->eMsgText + 2, app->eMsgText + 3}));
}

TEST(OwnDialogs, OptionControlsAndTheirDefaults) {
    auto app = testing::makeApp();
    const THLCOptions& o = app->appoptions;
    const int s = o.diSettings;
    // One row per text input: its id, its start caption and the longest text it takes. The colours
    // have 8 digits, two for each of four channels; spacing and turn values have 3.
    struct {
        int id;
        const char* caption;
        int maxlen;
    } inputs[] = {{o.eFont, "Arial", 128},          {o.eFontColour, "99999999", 8},
                  {o.eFontFocusColour, "99999999", 8}, {o.eFontDisabledColour, "99999999", 8},
                  {o.eBorderOben, "00354570", 8},   {o.eBorderDef, "00003380", 8},
                  {o.eBorderUnten, "00354570", 8},  {o.eBorderWeg, "00003380", 8},
                  {o.eElemBackground, "00003380", 8}, {o.eSpacing, "100", 3},
                  {o.eFolder, "data\\halcyn\\", 128}, {o.eTurn[1], "550", 3},
                  {o.eTurn[2], "200", 3},            {o.eTurn[3], "50", 3}};
    for (const auto& in : inputs) {
        EXPECT_EQ(app->elem(s, in.id).kind, ekEdit) << in.caption;
        EXPECT_EQ(app->ReadCaption(s, in.id), in.caption);
        // For an input, viewlines holds the maximum text length and not a number of lines.
        EXPECT_EQ(app->elem(s, in.id).viewlines, in.maxlen) << in.caption;
    }
    // Two names share one element, so a change through either id shows in both.
    EXPECT_EQ(o.eBorderOben2, o.eBorderOben);
    for (int id : {o.lWinWidth, o.lWinHeight, o.lWinLeft, o.lWinTop, o.eFpsValue})
        EXPECT_EQ(app->elem(s, id).kind, ekLabel);
    EXPECT_EQ(app->ReadCaption(s, o.lWinHeight), "480");
    EXPECT_EQ(app->ReadCaption(s, o.bGLInfo), "GLInfo");
    // W turns the UTF-8 literal into the code page text that the captions hold. Compared directly,
    // the umlaut would differ in its bytes.
    EXPECT_EQ(app->ReadCaption(s, o.bZurueck), W("Zurück"));
    EXPECT_EQ(app->elem(s, o.pgSchriftBorder).kind, ekPages);
    const int g = o.di_hlcgrafik;
    EXPECT_EQ(app->ReadCaption(g, o.bJetztAendern), W("Jetzt ändern"));
    // The parents form a chain: the full screen box sits in its group frame, and the mode list
    // sits under that box. The window list hangs under the other box in the same way.
    EXPECT_EQ(app->elem(g, o.cbVollbild).parent, o.gBildschirmmodus);
    EXPECT_EQ(app->elem(g, o.i_g_lbfull).parent, o.cbVollbild);
    EXPECT_EQ(app->elem(g, o.lbWindow).parent, o.cbFenster);
    // The list for full screen starts disabled, with its size already set.
    EXPECT_FALSE(app->isEnabled(g, o.i_g_lbfull));
    EXPECT_EQ(std::vector<int>({app->elem(g, o.i_g_lbfull).width, app->elem(g, o.i_g_lbfull).height}),
              std::vector<int>({160, 146}));
}

TEST(OwnDialogs, ChooserEntries) {
    auto app = testing::makeApp();
    const THLCOptions& o = app->appoptions;
    const int s = o.diSettings, g = o.di_hlcgrafik;
    // The count and the first entry together pin each list. The option copy works with entry
    // numbers and not with texts, so an entry added at the front would change the meaning of every
    // later one.
    struct {
        int dialog, id, count;
        const char* first;
    } choosers[] = {{s, o.chGLCull, 2, "Enabled"},      {s, o.chGLDepth, 2, "Enabled"},
                    {s, o.chGLColMaterial, 6, "Disabled"}, {s, o.chGLBlend, 2, "Enabled"},
                    {s, o.chGLMaterial, 8, "Disabled"}, {s, o.chGLStencil, 2, "Enabled"},
                    {s, o.chGL16Bit, 2, "Enabled"},     {s, o.chWindowStyle, 3, "Default"},
                    {s, o.chHighlight, 4, "Shining"},   {g, o.chTDetail, 3, "Niedrig"},
                    {g, o.chGDetail, 5, "Sehr niedrig"}, {g, o.chEffects, 4, "Keine"},
                    {g, o.chEffDetail, 3, "Niedrig"},   {g, o.chSpeechVol, 6, "Aus"},
                    {g, o.chEffectVol, 6, "Aus"},       {g, o.chMusicVol, 6, "Aus"},
                    {g, o.chMusic, 21, "Alle"}};
    for (const auto& c : choosers) {
        EXPECT_EQ(app->elem(c.dialog, c.id).kind, ekChooser) << c.first;
        EXPECT_EQ(app->elem(c.dialog, c.id).Stringscount, c.count) << c.first;
        EXPECT_EQ(app->GetLine(c.dialog, c.id, 1), c.first);
        // Entries count from 1, so a top index of 0 would mean that nothing is chosen. Each
        // chooser must start on a real entry.
        EXPECT_GE(app->ReadTopIndex(c.dialog, c.id), 1);
    }
    EXPECT_EQ(app->GetLine(s, o.chGLMaterial, 8), "GL_COLOR_INDEXES");
    // The number in the text is not the entry number: "17-" stands at entry 20. Code that picks a
    // piece of music from the chooser has to allow for that shift.
    EXPECT_EQ(app->GetLine(g, o.chMusic, 20), W("17-Großer Blind"));
}

TEST(OwnDialogs, PageAssignment) {
    auto app = testing::makeApp();
    const THLCOptions& o = app->appoptions;
    const int s = o.diSettings;
    const THLCElement& pages = app->elem(s, o.pgSchriftBorder);
    std::vector<std::string> page1, page2;
    // The children array is used from 1 up to and including childcount.
    for (int i = 1; i <= pages.childcount; ++i) {
        const THLCElement& c = app->elem(s, pages.children[i]);
        // Buttons and frames must not be children of the page control; only the controls between
        // them are spread over its pages.
        EXPECT_NE(c.kind, ekButton);
        EXPECT_NE(c.kind, ekFrame);
        (c.page == 1 ? page1 : page2).push_back(app->ReadCaption(s, pages.children[i]));
    }
    // The order is compared too: the labels come first, then the inputs, each group in the order
    // in which the page control lists its children.
    EXPECT_EQ(page1, (std::vector<std::string>{"Schrift (disabled) RGBA:", "Schrift (fokus) RGBA:",
                                               "Schrift (normal) RGBA:", "Font (Charwidth):",
                                               "Schriftabstand %:", "99999999", "99999999", "99999999",
                                               "Arial", "100"}));
    // Every page number other than 1 lands in page2, so this size counts all the remaining
    // children.
    EXPECT_EQ(page2.size(), 18u);
    EXPECT_EQ(app->elem(s, o.eTurn[1]).page, 2);  // the "Sonstige" group's inputs go with the sweep
    // The folder input belongs to neither page and keeps page 0.
    EXPECT_EQ(app->elem(s, o.eFolder).page, 0);
    // Page 1 is open at the start. A control on page 2, such as the border colour, is therefore
    // hidden, while the font input on page 1 shows.
    EXPECT_EQ(pages.page, 1);
    EXPECT_FALSE(app->elem(s, o.eBorderOben).visible);
    EXPECT_TRUE(app->elem(s, o.eFont).visible);
}

}  // namespace
}  // namespace hlc
