// THLCApplication: the framework's application object, which owns the window, the
// dialog list, the options and the frame loop. Its methods are spread over one source
// file per unit (hlc_*.cpp); each group below names its file.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "framework/dialog_records.h"
#include "framework/hlc_options.h"

namespace hlc {

class THLCApplication {
public:
    // ---- application object, start-up, shut-down, exception hook (hlc_application.cpp)

    // ---- frame loop and command channel (hlc_mainloop.cpp)

    // ---- profiling stopwatches (hlc_timer.cpp)

    // ---- OpenGL context, viewport and aspect classes (hlc_glcontext.cpp)

    // ---- display modes, window sizes, full screen (hlc_displaymodes.cpp)

    // ---- first start benchmark (hlc_firststart.cpp)

    // ---- the framework's own dialogs (hlc_owndialogs.cpp)

    // ---- dialog construction (hlc_dialogbuild.cpp)
    // Paint callback of a kind-6 element: (dialog id, element id, x, y).
    using THLCPaintCall = std::function<void(int, int, int, int)>;
    // Text width in glyph units (the bitmap font's charwidth without aspect correction);
    // the font layer installs its measure here, until then a plain estimate is used.
    std::function<float(const std::string&)> textwidthhook;

    int CreateCustomDialog(int x, int y, int width, int height, int ontop, const std::string& name,
                           int framed, int style, const std::string& picture, double scale);
    int CreateCapDialog(int preset, const std::string& caption);
    int CreateDialog(int preset);
    void SetNewDialog(int dialog, int style, const std::string& picture, double scale, int framed);
    void SetCreateIn(int dialog);
    int CreateCustomObject(int kind, int x, int y, const std::string& caption, int width, int height,
                           double param, double scale);
    int CreateObject(int kind, int x, const std::string& caption, int y);
    int CreateSpecialObject(int kind, int x, int y, int width, int height, int style,
                            const std::string& caption);
    int CreateCustomSpecialObject(int kind, int x, int y, int width, int height, int style,
                                  const std::string& caption, const std::string& picture, int p1,
                                  int p2, int p3, int p4, double scale);
    void AddChild(int parent, int child);
    void AddBaby(int parent, int child);
    void SetPaintCall(int dialog, int element, THLCPaintCall call);
    // The element's paint callback, or null when it has none.
    const THLCPaintCall* paintcall(int dialog, int element) const;
    void SetTop(int, int, int) {}
    void SetHeight(int, int, int) {}

    // String container addressing: dialog id + 1000 selects set 1.
    std::int32_t ReserveTextSlots(std::int32_t n) { return scon.ReserveTextSlots(n); }
    void WriteSlot(std::int32_t slot, const std::string& text) { scon.WriteSlot(slot, text); }
    std::string ReadSlot(std::int32_t slot) const { return scon.ReadSlot(slot); }
    std::string ReadElementLine(int dialog, int element, int line) const;
    void WriteElementLine(const std::string& text, int dialog, int element, int line);

    // Checked access: a dialog id outside 1 .. count or an element id outside 1 .. 125
    // is a range error.
    THLCDialog& dlg(int dialog) { return diags[dialog]; }
    const THLCDialog& dlg(int dialog) const { return diags[dialog]; }
    THLCElement& elem(int dialog, int element) { return diags[dialog].el(element); }
    const THLCElement& elem(int dialog, int element) const { return diags[dialog].el(element); }

    // ---- element properties and dialog visibility (hlc_dialogprops.cpp)
    bool isChecked(int dialog, int element) const;
    bool isEnabled(int dialog, int element) const;
    bool isVisible(int dialog, int element) const;
    void ReadBoolean(int dialog, int element, bool& flag) const { flag = isChecked(dialog, element); }
    void SetBoolean(int dialog, int element, bool flag);
    void SetEnabled(int dialog, int element, bool flag);
    void SetVisible(int dialog, int element, bool flag);
    void SetVisibleAbsolute(int dialog, int element, bool flag);
    int ReadSelIndex(int dialog, int element) const;
    int ReadTopIndex(int dialog, int element) const;
    void SetSelIndex(int dialog, int element, int value);
    void SetTopIndex(int dialog, int element, int value);
    void SetTi(int dialog, int element, int value);
    void SetPageIndex(int dialog, int element, int page);

    std::string ReadCaption(int dialog, int element) const;
    std::string GetCaption(int dialog, int element, bool withdefault = false) const;
    std::string ReadHint(int dialog, int element) const;
    std::string GetHint(int dialog, int element, bool withdefault = false) const;
    std::string ReadHighlight(int dialog, int element) const;
    std::string GetHighlight(int dialog, int element, bool withdefault = false) const;
    std::string ReadText(int dialog, int element) const { return GetText(dialog, element, false); }
    std::string GetText(int dialog, int element, bool withdefault = false) const;
    void SetCaption(int dialog, int element, const std::string& text);
    void SetHint(int dialog, int element, const std::string& text);
    void SetHighlight(int dialog, int element, const std::string& text);
    void ChangeCaption(int dialog, int element, const std::string& text);
    // mode -1 inserts at the top, 0 appends, below -1 overwrites the last line, above 0
    // sets the second text of line `mode`; on the createin dialog.
    void AddString(int element, const std::string& text, int mode);
    void DelStrings(int dialog, int element, bool reset);
    std::string GetLine(int dialog, int element, int line) const;

    void AbleChilds(int dialog, int element, bool flag);
    void VsbChilds(int dialog, int element, bool flag);

    void ShowDialog(int dialog);
    void CallDialog(int dialog);
    void HideDialog(int dialog);
    void VsbDialog(int dialog, int flag);
    void InvsbDialog(int dialog);
    // Advances every fade; once per frame.
    void DialogBlendCheck();
    void buttonup();
    static void FadeStep(THLCFade& fade, bool wanted, std::int32_t now);
    static bool IsFading(const THLCFade& fade) { return fade.previous != 0 || fade.phase == 2; }

    // ---- dialogs: the list and the focus bookkeeping
    THLCDialogList diags;
    std::int32_t createin = 0;  // the dialog the Create*Object calls add to
    std::int32_t active = 0;
    std::int32_t lastactive = 0;
    std::int32_t lastactiveparent = 0;
    float fratio = 1.0f;  // UI scale of the dialog layer

    // ---- message boxes and the error dialog (hlc_msgbox.cpp)
    void showme(const std::string& text, const std::string& title);
    void exceptme(const std::string& text);
    std::int32_t diError = 0, eErrorText = 0, bErrorOk = 0;  // the error dialog and its elements

    // ---- dialog-state files (hlc_dialogfiles.cpp)

    // ---- framework options (hlc_options.cpp)
    THLCOptions appoptions;

    // ---- mouse hit-testing and element events (hlc_mouse.cpp)

    // ---- click handling (hlc_click.cpp)

    // ---- keyboard control (hlc_keyboard.cpp)
    // the focus fields that showing and hiding dialogs set
    bool kcon = false;
    bool kbcboth = false;
    std::int32_t kcEIndex = 0;
    std::int32_t kcDIndex = 0;

    // ---- text input editing (hlc_textinput.cpp)

    // ---- dialog painter and element drawing (hlc_paint*.cpp)

    // ---- bitmap-font text (hlc_font.cpp)

    // ---- textures and the loading screen (hlc_textures.cpp)

    // ---- drawing primitives and rounded panels (hlc_primitives.cpp, hlc_panels.cpp)

private:
    // ---- application object

    // ---- frame loop

    // ---- OpenGL context and display modes

    // ---- dialogs
    THLCStringContainer scon;
    // paint callbacks beside the records: key dialog id x 256 + element id
    std::map<long, THLCPaintCall> paintcalls_;
    float textwidth(const std::string& text) const;

    // ---- input

    // ---- drawing and textures
};

}  // namespace hlc
