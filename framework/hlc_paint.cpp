// THLCApplication::DialogPaint: the painting order of the dialogs, their backgrounds and
// frames, the screen frame in window mode, the caret clock, the wide-screen viewport and
// the preparation of every element before its kind is drawn.
#include "framework/hlc_application.h"
#include "framework/paint_kinds.h"
#include "framework/paint_layout.h"
#include "platform/gl.h"
#include "platform/rounding.h"
#include "platform/ticks.h"

namespace hlc {
namespace {

// Dialog plane: backgrounds, 502 units per GL unit for positions and 497 for sizes.
constexpr float kDialogX = -0.803f, kDialogY = 0.605f, kDialogZ = -1.9f;

// Prepares one element and hands it to the painter of its kind. Positions are stored relative to
// the dialog and become screen units here: x = 20 in a dialog at 100 gives 120. Elements that
// elementDrawn refuses leave before their state is touched.
void paintElement(THLCApplication& app, int d, int id, bool dialogActive) {
    THLCDialog& dlg = app.dlg(d);
    THLCElement& e = dlg.el(id);
    if (!elementDrawn(e)) return;
    int ex = dlg.x + e.x;
    const int ey = dlg.y + e.y;
    // Only special elements of style 8 in a dialog at least 360 high get the shifted x; their y
    // stays unchanged.
    if (e.kind == ekSpecial && e.style == 8 && dlg.height >= 360 && app.appoptions.windowstyle == 3)
        ex = bentWindowX(dlg, e);
    PaintItem it{app, d, id, dlg, e, ex, ey, app.GetCaption(d, id), app.GetHighlight(d, id), 0};
    // the keyboard focus looks like the mouse over it, until the mouse handling says otherwise
    if (app.kcon && app.kcDIndex == d && app.kcEIndex == id) e.state = 1;
    // Taken after the focus line above, which may just have changed e.state.
    it.S = lookState(e, dlg, dialogActive);
    switch (static_cast<THLCElementKind>(e.kind)) {
    case ekButton:
    case ekSpecial: paintButton(it); break;
    case ekLabel:
    case ekFrame: paintLabel(it); break;
    case ekCheckBox: paintCheckBox(it); break;
    case ekCustom: paintCustom(it); break;
    case ekArrow: paintArrow(it); break;
    case ekVScroll: paintVScroll(it); break;
    case ekHScroll: paintHScroll(it); break;
    case ekEdit: paintEdit(it); break;
    // The panel goes first, since with the depth test passing everything the later drawing covers
    // the earlier.
    case ekList:
        paintListPanel(it);
        paintListLines(it);
        break;
    case ekLongList:
        paintListPanel(it);
        paintLongList(it);
        break;
    case ekChooser: paintChooser(it); break;
    case ekTextBox: paintTextBox(it); break;
    case ekPages: paintPages(it); break;
    case ekText:
    case ekUnused3:
    case ekGroup:
    case ekUnused11:
    case ekLongText: break;
    }
}

// Picks one of four backgrounds: the two round window styles need a dialog style above 0, and
// otherwise the texture decides between a plain quad and a picture. The plain quad sets no colour
// itself and relies on the one, fade included, that paintDialog has just set.
void paintBackground(THLCApplication& app, THLCDialog& dlg, float fade) {
    const THLCOptions& o = app.appoptions;
    if (dlg.style > 0 && o.windowstyle == 3) {
        app.paintcustomroundNew(0, 0, dlg.y, dlg.width, dlg.height, fade);
    } else if (dlg.style > 0 && o.windowstyle == 2) {
        app.paintcustomround(-7, 0, 0, dlg.width, dlg.height, dlg.style / 2, fade, false);
    } else if (dlg.texture == 0) {
        if (!app.paintdraws) return;
        const float w = dlg.width / 497.0f, h = dlg.height / 497.0f;
        glBegin(GL_QUADS);
        glVertex3f(0, 0, 0);
        glVertex3f(0, -h, 0);
        glVertex3f(w, -h, 0);
        glVertex3f(w, 0, 0);
        glEnd();
    } else {
        // a picture keeps the alpha of the dialog colour: only frame and elements fade
        dlg.colour = o.borderdef;
        if (!app.paintdraws) return;
        glColor4f(1, 1, 1, dlg.colour[3]);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(dlg.texture));
        const float w = dlg.width / 497.0f, h = dlg.height / 497.0f;
        glBegin(GL_QUADS);
        glTexCoord2f(0, 1);
        glVertex3f(0, 0, 0);
        glTexCoord2f(0, 0);
        glVertex3f(0, -h, 0);
        glTexCoord2f(1, 0);
        glVertex3f(w, -h, 0);
        glTexCoord2f(1, 1);
        glVertex3f(w, 0, 0);
        glEnd();
        glDisable(GL_TEXTURE_2D);
    }
}

// Draws one dialog from back to front: background, frame, then elements by ascending id, so an
// element created later covers an earlier one.
void paintDialog(THLCApplication& app, int d) {
    THLCDialog& dlg = app.dlg(d);
    const bool dialogActive = app.active == d;
    const float fade = dlg.fade.alpha;
    if (app.turn > 18) app.turn = 0;
    app.turnactive = dlg.ontop != 0;
    // Only an on-top dialog that is not active gets borderoben; all others use borderdef.
    dlg.colour = (dialogActive || !dlg.ontop) ? app.appoptions.borderdef : app.appoptions.borderoben;
    if (app.paintdraws) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glLoadIdentity();
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        if (app.blendtest)
            glDisable(GL_BLEND);
        else
            glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // OpenGL applies the last transform first: the dialog is moved to its place, then turned,
        // then pushed back to the plane. Moving ApplyTurn after the second translate would turn
        // each dialog about its own corner instead.
        glTranslatef(kDialogX, kDialogY, kDialogZ);
        app.ApplyTurn();
        glTranslatef(dlg.x / 502.0f, -dlg.y / 502.0f, 0);
        glColor4f(dlg.colour[0], dlg.colour[1], dlg.colour[2], dlg.colour[3] * fade);
    }
    paintBackground(app, dlg, fade);
    if (app.paintdraws) {
        glDisable(GL_BLEND);
        glEnable(GL_TEXTURE_2D);
        if (!app.appoptions.noLighting()) glEnable(GL_LIGHTING);
    }
    // A dialog without size, such as the overlay, gets no frame, but its elements are still
    // painted.
    if (dlg.framed && dlg.width != 0 && dlg.height != 0) {
        const FrameRect f = dialogFrame(dlg);
        app.paintborderframe(f.x, f.y, f.w, f.h, false, f.title, true, fade);
    }
    const int n = dlg.count < kMaxElements ? dlg.count : kMaxElements;
    for (int id = 1; id <= n; ++id) paintElement(app, d, id, dialogActive);
}

// Puts the depth function, the viewport and fratio back however the paint ends (an
// element's paint callback may throw).
class PaintScope {
public:
    // The client size is kept from the start of the paint, so the destructor restores the viewport
    // for that same size.
    PaintScope(THLCApplication& app, bool wide, Size client) : app_(app), wide_(wide), client_(client) {
        if (wide_) {
            const ViewRect v = wideViewport(client.w, client.h, aspectK(app.appoptions));
            if (app.paintdraws) glViewport(v.x, v.y, v.w, v.h);
            app.fratio = wideFratio(app.fratio, aspectK(app.appoptions));
        }
        // Every fragment passes from here on, so the order of painting alone decides what lies on
        // top.
        if (app.paintdraws) glDepthFunc(GL_ALWAYS);
    }
    ~PaintScope() {
        if (app_.paintdraws) glDepthFunc(GL_LEQUAL);
        if (wide_) {
            if (app_.paintdraws) glViewport(0, 0, client_.w, client_.h);
            // Set to 1 rather than to the earlier value, so the wide factor cannot build up from
            // one paint to the next.
            app_.fratio = 1.0f;
        }
    }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

private:
    THLCApplication& app_;
    bool wide_;
    Size client_;
};

}  // namespace

// paintdraws is set before the scope because its constructor already reads it. Without GL the walk
// still runs, as some painters also update element sizes; paintLabel, for example, sets the
// height.
void THLCApplication::DialogPaint() {
    paintdraws = window().hasGL();
    PaintScope scope(*this, wideActive(appoptions), window().clientSize());
    // Runs before the dialogs, so paintEdit sees this paint's caret state.
    caretStep(caretvisible, carettime, carettick, GetTickCount());
    // Each pass goes through all dialogs and paints those that dialogPass assigns to it; pass 2
    // ends up above pass 1 whatever the ids are.
    for (int pass = 1; pass <= 2; ++pass) {
        for (int d = 1; d <= diags.count; ++d)
            if (dialogPass(diags[d], active == d) == pass) paintDialog(*this, d);
    }
    if (isWindow) paintborderframe(-2, -1, 813, 609, true, false, true, 1.0f);
}

}  // namespace hlc
