// THLCApplication: the framework's application object, which owns the window, the
// dialog list, the options and the frame loop. Its methods are spread over one source
// file per unit (hlc_*.cpp); each group below names its file.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/dialog_image.h"
#include "framework/dialog_records.h"
#include "framework/dialog_relayout.h"
#include "framework/display_modes.h"
#include "framework/gl_setup.h"
#include "framework/hlc_firststart.h"
#include "framework/hlc_info.h"
#include "framework/hlc_options.h"
#include "platform/tcp_socket.h"
#include "platform/window.h"

namespace hlc {

// A method taking (dialogid, elementid).
using tHLCClickEvent = std::function<void(int dialogid, int elementid)>;

class THLCApplication;
// The one application object, set by its constructor; every subsystem reaches the framework here.
extern THLCApplication* glapp;

class THLCApplication {
public:
    // ---- application object, start-up, shut-down, exception hook (hlc_application.cpp)
    // Takes the platform window (the SDL one, or a fake in tests); the window opens at
    // start-up. Sets glapp.
    explicit THLCApplication(std::unique_ptr<IWindow> window);
    // On a fake window (platform/fake_window.h): for tests that open nothing.
    THLCApplication();
    // Shut-down for a class that did not call shutdown() itself; -5 is then not sent.
    virtual ~THLCApplication();
    THLCApplication(const THLCApplication&) = delete;
    THLCApplication& operator=(const THLCApplication&) = delete;

    IWindow& window() { return *window_; }
    // The program: the start-up on the first paint, the frame loop until closing, then the
    // exit steps. Exceptions that nothing handled go to pException. Answers exitCode().
    int run();
    // 0, or 1 once an error reached the exception hook's box or no window could be opened.
    int exitCode() const { return exitCode_; }
    void paintgoon();
    void closeme();
    void closeit();
    // The first shut-down steps: command -5, then the framework's option files. A derived
    // class calls it at the start of its destructor; later calls do nothing.
    void shutdown();
    void pException(const std::exception& e);
    void pException(const std::string& message);
    void sException(const std::string& text);
    // Appends line + CR LF, creating the file; throws std::runtime_error when it cannot.
    static void appendfile(const std::string& filename, const std::string& line);
    // Progress hooks of the constructor and destructor; they log nothing unless a test
    // or a developer sets onProgress.
    void wrp(const std::string& text) const;
    void wrp2(const std::string& text) const;
    std::function<void(const std::string&)> onProgress;

    std::uint8_t state = 0;  // 0 constructed, 1 resizing or switching, 2 running, 3 closing
    std::string workdir;     // the current directory at construction
    std::string exename;     // the program's file name
    std::int32_t diMsgBox = 0;
    std::int32_t bMsgBox = 0;
    std::function<bool()> onCanClose;
    bool kchandled = false;
    bool edrop = false;  // exceptions are only logged: no box, no closing
    std::int32_t fwidth = 0;
    std::int32_t fheight = 0;
    bool isWindow = true;
    bool fullscreen = false;
    tHLCClickEvent onElementClick, onElementDrag, onElementDown, onElementOver, onElementOut;
    std::int32_t tiexit = 0, tioptions = 0, tiwindow = 0;
    std::int32_t envbild = 0;
    bool beta = false;
    // The desktop's colour depth at the first GL set-up and its two flags.
    std::int32_t desktopdepth = 32;
    bool depthtoolow = false;
    bool depthchanged = false;

    // ---- frame loop and command channel (hlc_mainloop.cpp)
    void Mainloop(bool modal);
    // The command channel to the application: codes -1 .. -22, or a click (dialog id >= 1,
    // element id). The application installs its handler in onCommand.
    void command(int code, int param);
    std::function<void(int code, int param)> onCommand;
    void waitforclick();
    void freezeme();
    void setfreeze(bool b);
    void blendinout(int slot, int duration, bool fadein);
    void UpdateTweens();
    void setglobalmove(int slot, int value);
    float getglobalmove(int slot) const;
    bool SetTes(const std::string& text);
    bool closing() const { return state == 3; }
    // Takes and handles every pending window message; one pass of message handling. The
    // network connections' events arrive here too.
    void processMessages();
    TcpHub sockets;
    void handleMessage(const WindowEvent& ev);
    void armWatchdog() { watchdog = 1; }
    // The first idle pass's bookkeeping: the statistics are kept for the return, and the
    // program is frozen when freeze is set (the return un-freezes it).
    void beginIdle(std::int32_t now, bool freeze);

    THLCInfo info;
    TArray1<float, 11> globalmoves{};  // angle slots; globalmove is slot 2, globalmoveslow slot 3
    float globalmove() const { return globalmoves[2]; }
    float globalmoveslow() const { return globalmoves[3]; }
    bool globaltick = false;      // this pass closed a 200-ms window
    std::int32_t block_fps = 0;   // tick of a stall not to be counted in fps
    bool dowait = false;          // a modal wait is running
    bool full = false;            // frames are needed while inactive (network game)
    bool kflag = false;           // skip dialog painting and the swap for one pass
    bool appactive = true;        // the window has the focus

    std::int32_t windowframes = 0;  // passes in the current 200-ms window
    std::int32_t windowstart = 0;
    std::int32_t secondstart = 0;
    double fps200 = 0;
    double fpsratio = 0;
    std::int32_t idlepasses = 0;
    std::int32_t reactivated = -1000000;  // long ago: nothing to copy back at the start
    std::int32_t reactivategrace = 0;
    std::int32_t savedwindowframes = 0, savedwindowms = 0, savedsecondms = 0;
    std::int32_t watchdog = -1;  // -1 off, 1 armed, 2 counting since watchdogstart
    std::int32_t watchdogstart = 0;
    std::int32_t watchdogframes = 0;
    std::int32_t lastmousex = 0, lastmousey = 0, mousex = 0, mousey = 0;

    // The FPS value as the labels show it: rounded to two decimals, general format.
    static std::string FpsText(double fps);

    // ---- profiling stopwatches (hlc_timer.cpp)
    THLCTimer timer;
    bool timeini(int n);
    void timestart(int slot, const std::string& name);
    void timestart0(int slot);
    bool timestop(int slot);
    void timeshow();
    std::string timereport() const;  // the text timeshow shows

    // ---- OpenGL context, viewport and aspect classes (hlc_glcontext.cpp)
    // Sets up the GL state on the window's context for a client of width x height. A
    // desktop of 8 bits or less marks the depth as too low and sets nothing up.
    void SetupGL(int width, int height);
    void ResizeViewport(int width, int height);
    // The window's size changed: classify it, snap it to its class, set the viewport.
    void FormResize();
    // Re-lays the dialogs out for the aspect class and sends -22 (once the layout is ready).
    void RelayoutDialogs(bool first);
    void RelayoutDialogsAgain() { RelayoutDialogs(false); }
    void ShowDisplay();
    void DoneOGL();
    void showglinfo();
    int fovx = kFovX;       // the vertical field of view is fovx x 3 / 4 degrees
    double aspect = 0;      // width / height of the projection (0 before the first viewport)
    int viewx = 0, viewy = 0, vieww = 0, viewh = 0;
    bool blendtest = false; // the test box's blend chooser is not on its first entry
    GlTestChoosers gltest;  // the test box as SetupGL read it

    // ---- display modes, window sizes, full screen (hlc_displaymodes.cpp)
    void InitWindow(int width, int height, bool flag);
    // Full screen in mode slot `slot` (-1: the options' slot).
    void fulls(int slot, bool fromDialog);
    void fulls3() { fulls(-1, false); }
    void norms();
    void nofu();
    // Fits the window on the screen; answers the height (and sets the options' width).
    int checksize(int height);
    void setbuttons();
    // The desktop's colour depth cannot be changed here.
    bool depthx(int bits);
    // The graphics dialog's full-screen mode list and window-size list.
    void fillDisplayLists();
    std::unique_ptr<tFullScreen> fullscr = std::make_unique<tFullScreen>(displayModes());
    TResObject winsizes = TResObject::filled();

    // ---- first start benchmark (hlc_firststart.cpp)
    // The whole first start: watchdog, probe context, timed frames, video memory, the
    // "/9" box, and the levels written into the graphics dialog and applied. An exception
    // on the way still ends the sequence (-18, levels) and is then passed on.
    void firstStartSequence();
    // The driver's video memory in MB on the current context, 0 without an answer.
    int QueryVideoMemoryMB();
    void benchProbeContext();                        // open, set up GL, drop the border
    void benchSwitch(int slot, int width, int height);  // full screen, -17, 200 ms of messages
    int benchFrames(int kind);                       // frames of -15 kind in 1000 ms
    void applyBenchLevels();                         // find the mode, write the dialog, apply
    TBenchCounts bench;        // A, B, C, D as measured (raised and estimated once picked)
    int videomemory = 0;       // in millions of bytes
    TBenchLevels benchlevels;
    int benchslot = 0;         // the full-screen mode chosen, 0 for window mode

    // ---- the framework's own dialogs (hlc_owndialogs.cpp)
    // The seven dialogs of the constructor: error dialog, message box, first-start panel,
    // help panel, overlay, settings dialog, graphics and sound dialog.
    void createOwnDialogs();
    // The message box's three buttons, added at the end of the start-up.
    void createMsgBoxButtons();
    // The settings dialog's folder field, which doubles as the first-start marker.
    std::string markerCaption();
    void setMarkerCaption(const std::string& s);
    // Gives the page number p to the labels, inputs and choosers among the newest n
    // elements of createin and makes them children of the page control.
    void assignPage(int pagecontrol, int n, int p);
    // Parameter "2"/"3": window mode at this size in the graphics dialog; "3" also effects
    // off, geometry "Standard", effect detail "Niedrig", texture "Standard"; then applied.
    void forceWindowMode(Size size, bool lowEffects);
    // The FPS value in the settings dialog and "FPS " + value + fpssuffix in the overlay.
    void showFpsLabels(const std::string& value);
    // waitforclick goes on while the active dialog is visible
    bool activeDialogVisible();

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
    // After a restore: each page control of the dialog shows the page whose content came
    // back visible (else its own page again), so its tabs and its content agree.
    void MatchPagesToContent(int dialog);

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
    // The modal (or, with nonmodal, activity-keeping) message box: kind 0 and 1 show OK
    // (answer 1), kind 4 "!Ja" and "!Nein" (6 and 7); position 1 moves it to x 160.
    // Answers 0 when the box was closed without a button.
    int msgbox(const std::string& text, const std::string& title, int kind,
               const std::string& okcaption = "", int position = 0, bool nonmodal = false);
    int custommsgbox(int dialog, int element, const std::string& text);
    // A click on an element of the message box (the click handling calls it): OK, Yes and
    // No store their answer; any click closes the box.
    void msgboxClick(int element);
    // Extra text lines a box needs for the text at `width` characters per line.
    static int msgboxLines(const std::string& text, int width);
    std::int32_t msgboxanswer = 0;  // the answer of the box now open
    TArray1<std::int32_t, 3> msgboxcodes{{1, 6, 7}};  // answer codes of OK, Yes, No
    void showme(const std::string& text, const std::string& title);
    void exceptme(const std::string& text);
    std::int32_t diError = 0, eErrorText = 0, bErrorOk = 0;  // the error dialog and its elements
    std::int32_t eMsgText = 0, bMsgYes = 0, bMsgNo = 0;        // the message box's text and buttons

    // ---- dialog-state files (hlc_dialogfiles.cpp)
    // The ".dco" text of a dialog's element states.
    std::string DialogStateText(int dialog) const;
    // Writes the dialog's state to the file (whole and safe) and notes it in indexes.txt;
    // throws EDialogFileError when the file cannot be written.
    void SaveToFile(int dialog, const std::string& filename);
    // Reads a ".dco" file into the dialog; group 0 loads every element, another group the
    // elements of that page. A missing file is ignored; a damaged one loads what it can.
    void LoadFromFile(int dialog, const std::string& filename, int group);
    void LoadFromText(int dialog, const std::string& text, int group);
    // The caption written for each element of a ".dco" text, in file order (element 1
    // first), up to the end or the first damaged element.
    static std::vector<std::string> DialogStateCaptions(const std::string& text);
    // Saves every game dialog; a file that fails is reported and the others are still
    // written. Answers the number of failures.
    int saveall();
    void loadall();
    void SaveExactlyToFile(int dialog, const std::string& filename);
    // Replaces the dialog with a raw record only when the whole record is sound; throws
    // EDialogFileError (the dialog unchanged) otherwise.
    void LoadExactlyFromFile(int dialog, const std::string& filename);
    // The first dialog id that belongs to the game (after the framework's own).
    int firstGameDialog() const { return appoptions.di_hlcgrafik + 1; }

    // ---- framework options (hlc_options.cpp)
    THLCOptions appoptions;
    // The option files: under data/halcyn when data/halcyn/hlcopt.dco exists there, else
    // in the program folder.
    std::string optionFile(const std::string& name) const;
    void SaveFrameworkOptions();
    void LoadFrameworkOptions();
    void loadcompletely();
    // Copies the settings and the graphics and sound dialogs into appoptions; with apply
    // set the values also count as applied.
    void HLCOptionFromDialog(std::uint8_t apply);

    // ---- mouse hit-testing and element events (hlc_mouse.cpp)
    // The window's mouse handlers; each hit-tests the last polled position (mousex, mousey).
    void FormMouseDown(MouseButton button, bool shift, int x, int y);
    void FormMouseUp(MouseButton button, bool shift, int x, int y);
    void FormMouseWheel(bool shift, int wheelDelta, int x, int y);
    // One hit-test pass over the visible dialogs. button: 0 after a release, 1 on a poll
    // (nothing changed), 2 after a press, or the wheel delta when wheel is set; still: the
    // position is that of the previous call.
    void Coords(int x, int y, int button, bool allowDrag, bool still, bool wheel);
    void CreateMouseOverEvent(int dialogid, int elementid);
    // Ids out of range are ignored here only.
    void CreateMouseOutEvent(int dialogid, int elementid);
    void CreateMouseDownEvent(int dialogid, int elementid);
    // A negative element id counts as its absolute value.
    void CreateMouseDragEvent(int dialogid, int elementid);
    void CreateMouseUpEvent(int, int) {}
    // Ends the element's editing: its active byte and the dialog's editelement.
    void CreateExitEvent(int dialogid, int elementid);
    // The mouse-down handler assigned before the framework's own, which calls it first.
    std::function<void(MouseButton button, bool shift, int x, int y)> prevMouseDown;
    Point grabpoint;  // mouse position when a window-move or window-resize handle was pressed
    std::int32_t hintdialog = 0, hintelement = 0;  // the hint owner
    bool hintshown = false;

    // ---- click handling (hlc_click.cpp)
    // What a click on the element does, then onElementClick and the command (dialog, element).
    void CreateClickEvent(int dialogid, int elementid);
    // Column n (from 1) of a list line whose columns are separated by "|"; a line with
    // fewer columns gives its last one, n <= 0 the whole line.
    static std::string ListColumn(const std::string& line, int n);

    // ---- keyboard control (hlc_keyboard.cpp)
    enum TkbcNext : std::uint8_t { kbcLeft, kbcRight, kbcUp, kbcDown, kbcTab };
    // Sees every window message first: a key-down goes to the application as -8, then to
    // the navigation unless the application set kchandled; a key-up ends an Enter block.
    void AppMessageHook(const WindowEvent& ev);
    void KeyboardNavigate(std::uint16_t& key, bool shift);
    // The window's key handler: the "FPS" word, the debug keys, the text input (only its
    // editing keys when the window delivers typed characters as text).
    void FormKeyDown(std::uint16_t& key, bool shift);
    // Typed characters: to the text input that takes the keys.
    void FormText(const std::string& text);
    // Moves the focus (kbcUp backward, kbcTab forward, the others not at all) and raises the
    // mouse-over of the new focus; with nothing focusable the focus stays.
    void kbcActivateNext(TkbcNext direction);
    // Focuses the element, or the nearest focusable one before it; raises nothing.
    void kbcJumpTo(int dialogid, int elementid);
    // In dialog kcDIndex: the first (towardEnd false) or last element in reading order when
    // extreme, else the one before or after kcEIndex (0 when there is none).
    int kbcFind(bool towardEnd, bool extreme) const;
    bool kbcCanFocus() const;
    bool kbcDialogUsable() const;
    // the focus fields that showing and hiding dialogs set
    bool kcon = false;
    bool kbcboth = false;
    std::int32_t kcEIndex = 0;
    std::int32_t kcDIndex = 0;
    bool kcblock = false;  // Enter fired; waits for a key release (no auto-repeat clicks)
    TkbcNext kcl = kbcLeft;
    bool kcion = true;

    // ---- text input editing (hlc_textinput.cpp)
    // Edits the text input with the key: ch is the virtual key's low byte, a letter in lower
    // case unless shift is held. Nothing for other kinds.
    void CreateKeyDownEvent(int dialogid, int elementid, bool shift, std::uint8_t ch);
    // The character a key types in input mode `mode`, or -1 when the mode refuses it.
    static int TypedChar(int mode, bool shift, std::uint8_t ch);
    // Types text that arrived as characters (an input method, compose, AltGr): each one the
    // input's mode allows (digits, or in both text modes what the font shows), up to its
    // maximum length.
    void CreateTextEvent(int dialogid, int elementid, const std::string& text);
    // The code a typed character is stored as in input mode `mode`, or -1 when refused.
    static int TextChar(int mode, std::uint8_t ch);
    // The caret under the pointer (dragmark) of a text input.
    void PlaceCaret(int dialogid, int elementid);

    // ---- dialog painter and element drawing (hlc_paint*.cpp)
    // Draws every drawn dialog over the scene, normal ones first, then the on-top ones;
    // writes back what the hit test reads (focus state, widths, heights, thumbs, ...).
    void DialogPaint();
    // Border of four mitred atlas strips and an optional title band, on the element plane.
    void paintborderframe(int x, int y, int width, int height, bool noturn, bool title, bool edges, float alpha);
    // Shaded outline of a page control with its raised selected tab.
    void painttabframe(int x, int y, int width, int height, int tabwidth, int selected, bool noturn,
                       float alpha);
    bool caretvisible = false;   // the text-input caret is in its visible phase
    std::int32_t carettime = 0;  // ms in the current phase
    std::int32_t carettick = 0;  // tick count at the last paint
    // The current paint reaches GL; false on a window without a context, where the
    // painter still walks the dialogs and writes its values back.
    bool paintdraws = false;

    // ---- bitmap-font text (hlc_font.cpp)
    // The glyph cell of a character (fallback glyphs for letters the sheet lacks).
    int fontindex(std::uint8_t ch) const;
    // Width of a text in glyph units (times 11.5 x size for dialog units); scaled applies
    // the aspect classes. Before the first texture load it measures with the widths of
    // the default font.
    float charwidth(const std::string& text, bool scaled) const;
    // Rebuilds appoptions.glyphwidths from the options' font (done by the texture loading).
    void buildglyphwidths();
    // Binds the normal font sheet and sets the usual alpha blending.
    void TextPre();
    // The text matrix at dialog position (x, y); always true.
    bool pre_text(float x, float y);
    // Prints at the current matrix with the caller's colour and texture: ordinary glyphs
    // at size, the pie after 0xE1 with alpha piealpha, the rule 0x8B at barsize.
    void printonly(const std::string& text, float size, float piealpha, float barsize);
    // Fits the text to `right` (0: no fitting), colours it by element state and prints it
    // at dialog position (x, y); rest gets ">" + the hidden tail while the text is hovered
    // or with keeprest. kind 6 only measures, kind 5 is the glow pass; align 1 centres,
    // 2 right-aligns; mask "~" cuts exactly, "#" runs in mask underline.
    void bprintit(const std::string& text, int state, float size, float x, float y, float shift,
                  std::uint8_t kind, int align, float alpha, int right, int keeprest,
                  const std::string& mask, std::string& rest);
    // One glyph at the pen; mode 0 plain, > 0 stretched (width in thousandths, no net
    // advance), -3 the mirror glow, -4 the shadow glow.
    void paintglyph(std::uint8_t ch, float size, int mode);
    // The pie of (ch - 100) % at the pen; the pen does not move.
    void paintglyphspecial(std::uint8_t ch, float size, int mode, float alpha);
    std::int32_t ti_fo1 = 0, ti_fo2 = 0;  // the normal and the highlight font sheet

    // ---- textures and the loading screen (hlc_textures.cpp)
    // Uploads a picture as a mipmapped texture under id, or under a new name from GL when
    // id is 0 (never one of the custom names); answers the name. A bad file is fatal.
    int ltexLoad(const std::string& filename, int id, bool alpha);
    // The same upload of pixels in memory: 8-bit RGB, rows bottom first, as TTexture holds them.
    int ltexUpload(int width, int height, const std::uint8_t* rgb, int id);
    // Deletes a texture the program made (when there is GL); the name becomes 0.
    void deleteTexture(std::int32_t& name);
    // Registers a texture that LoadText reloads: name 1000 + n; a file already in the list
    // keeps its entry.
    int ctexLoad(const std::string& filename, int detail);
    // Loads the framework's pictures, the glyph widths and every custom texture, then asks
    // the application for its textures (-4, -4). Answers texcount before the custom reload.
    int LoadText(const std::string& folder);
    // One frame of the loading screen at pos % (at most 100).
    void SetPos(int pos, bool clear);
    void SetiCaption(const std::string& caption) { loadcaption = caption; }
    // The options' effect switches for a colour depth: none at 31 bits or less.
    void depthfx(int bits);

    std::int32_t texcount = 0;  // uploads so far
    std::int32_t filter = 0x2601;  // GL_LINEAR; the minification filter of uploads
    std::int32_t tdetail = 0, gdetail = 0;
    std::int32_t ti_elem = 0, tilogo = 0, ti_logo2 = 0;
    std::int16_t ti_load0 = 0, ti_load1 = 0;
    // element-look cells of the atlas, read by the painter
    std::int32_t ti_button = 0, ti_plain = 0, ti_cell6 = 0, ti_cell7 = 0, ti_cell8 = 0, ti_cell9 = 0,
                 ti_cell26 = 0, ti_cell27 = 0, ti_cell24 = 0, ti_cell25 = 0, ti_shine = 0, ti_cell17 = 0,
                 ti_option = 0, ti_cell16 = 0, ti_cell10 = 0, ti_cell11 = 0, ti_cell12 = 0, ti_cell14 = 0,
                 ti_border = 0, ti_cell19 = 0, ti_cell18 = 0;
    std::string loadcaption;
    std::int32_t loadpos = 0;
    // TCustomTextureList: entries 1..count (entry 0 stays empty); entry n is name 1000 + n
    std::vector<std::string> customnames{""};
    std::vector<std::int32_t> customids{0};
    std::int32_t customcount = 0;
    static constexpr int kCustomBase = 1000;
    static constexpr int kCustomReserve = 1000;  // names 1001 .. 2000 are kept for custom textures

    // ---- drawing primitives and rounded panels (hlc_primitives.cpp, hlc_panels.cpp)
    // turn := value / 20 (not below 0); absolute: -100 when away, else 0.
    void DrehDialog(int value, bool absolute, bool away);
    void ApplyTurn();
    // An atlas cell (0..31), a whole texture (above 31, its left `extent` shown) or a shade
    // (-1 .. -5), centred in the rectangle; look 4 spins the shine coin; blend -7 adds,
    // -8 keys by brightness with shift as the brightness.
    void PaintElementSprite(int code, int x, int y, int width, int height, int state, bool tint, float blend,
                            float shift, std::uint8_t look, float alpha, float extent);
    // The rounded panel of a sprite at the current matrix (its centre).
    void paintcustomroundX(int code, float cu, float cv, float du, float dv, int width, int height, int corner,
                           float alpha, bool edge);
    void PaintElementFrame(int code, int x, int y, int width, int height, int state, bool tint, float shift,
                           float alpha);
    void PaintElementBar(int code, int x, int y, int width, int height, int state, bool tint, float alpha);
    // A quad hanging down from the current matrix whose own colour is its transparency.
    void painttransquad(int texture, int width, int height, float brightness, int unused1 = 0,
                        float unused2 = 0);
    // An alpha-blended quad shifted by (dx, dy) dialog pixels.
    void painttransquad2(int texture, int width, int height, float alpha, int dx, int dy);
    // The dialog panel of window style 2 (style 3 hands over to paintcustomroundNew); the
    // matrix is left translated by -h/497. r is the corner in hundredths of the height.
    void paintcustomround(int texture, int x, int y, int w, int h, int r, float alpha, bool small);
    // The shaded panel of window style 3: kind 0 a dialog background (over 360 high it is
    // full height with bent sides), 1 any other panel.
    void paintcustomroundNew(int kind, int x, int y, int w, int h, float alpha);
    // The speech bubble with its tail at the lower left.
    void paintcustomroundC(int texture, int x, int y, int w, int h, int r, float alpha, bool flag);
    float turn = 0;
    bool turnactive = false;

private:
    // ---- application object
    void startup();      // the one-time start-up of paintgoon
    void finishRun();    // the exit steps after the last pass
    void guarded(const std::function<void()>& step);
    std::unique_ptr<IWindow> window_;
    bool shutdownDone_ = false;
    bool exitDone_ = false;
    int exitCode_ = 0;
    bool noWindow_ = false;  // the window could not be opened: nothing is saved at shut-down

    // ---- frame loop
    void closeFpsWindow(std::int32_t now);
    // Holds the loop to the screen's refresh rate (60 Hz when unknown) where the swap does
    // not wait for it.
    void paceFrame();
    bool exposed_ = false;   // uncovered: the next pass draws, also while idle
    int refreshHz_ = 0;      // 0: read it again from the window
    std::int32_t paceBase_ = 0;  // tick of the frame that began the run of paced frames
    double paceNext_ = 0;        // ms after paceBase_ when the next frame is due
    void renderPass(int pass, bool modal);
    void runWatchdog(std::int32_t now);
    void pollMouse();
    bool idleFrozen_ = false;  // frozen was set by an idle pass, not by freezeme/setfreeze

    // ---- OpenGL context and display modes
    RelayoutState relayout_;
    // the records of the re-layout; answers whether the layout is ready
    bool relayoutRecords(bool first);
    // what the display code reads from and writes to the framework's own dialogs
    // (hlc_displaydialogs.cpp); each does nothing while its dialog or element is not made
    void readGlTestChoosers();
    void showWindowSizeLabels();
    void selectWindowSizeLine(int slot);
    void resetGraphicsDialogToWindow();
    void showWindowButtons(bool on);
    // all textures again (after a mode switch)
    void loadAllTextures();
    void beginSwitch();
    void endSwitch();

    // ---- dialogs
    THLCStringContainer scon;
    // paint callbacks beside the records: key dialog id x 256 + element id
    std::map<long, THLCPaintCall> paintcalls_;
    float textwidth(const std::string& text) const;
    struct MsgBoxSetup {
        std::string text, title, okcaption;
        int kind, position;
        bool nonmodal;
    };
    std::vector<MsgBoxSetup> msgboxwaits_;  // the boxes waiting, the innermost last
    void showMsgBox(const MsgBoxSetup& m);
    // the effect switches for the stored colour depth (the "16 Bit Test:" chooser on)
    bool graphicsChanged() const;  // a graphics field differs from the one applied last
    void markGraphicsApplied();
    // gives the window its saved size and place, kept on the screen; before the window
    // exists the place waits in formplace for InitWindow
    void placeForm(const TWindowGeometry& saved);
    TWindowGeometry formplace{640, 480, -1, -1};  // left and top -1: not placed yet
    // the saved window geometry of the settings file into the settings dialog's labels
    void restoreWindowLabels();

    // ---- input
    // a wheel step over element `hit`: its bar, its chooser or the text box scrolls
    void wheelStep(int dialog, int hit, int delta, bool& nonehit);
    // the keyboard focus search from (kcDIndex, kcEIndex): moves until the focus is
    // focusable in a usable dialog; after one cycle without one it restores the focus and
    // answers false
    bool searchFocus(bool forward);
    // the visible window of a text input after a key
    void fitEditWindow(THLCElement& e, const std::string& text) const;
    // the framework's own dialogs on a click
    void windowSizeFromTable();  // the window size of the chosen window-size line, then norms
    void applyGraphicsNow();     // "Jetzt ändern"
    void clickMsgBox(int element);
    void clickSettings(int element);

    // ---- drawing and textures
    bool drawing() const { return window_->hasGL(); }
    void restoreDrawState(bool blendOff);
    void reserveCustomNames();
    int uploadTexture(int id, int width, int height, const std::uint8_t* pixels, bool rgba);
    float glowalpha = 0;  // the mirror glow's alpha, from bprintit to the glyph painter
};

}  // namespace hlc
