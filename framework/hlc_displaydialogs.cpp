// THLCApplication: what the display code writes into and reads from the framework's own
// dialogs (the settings dialog's info and test box, the graphics dialog's lists, the
// overlay's window buttons) and the dialog records it re-lays out.
#include "framework/hlc_application.h"

#include "framework/dialog_relayout.h"

namespace hlc {

namespace {

// The exists test runs first, so a dialog number that is not in the list never reaches the index
// operator. A dialog or element that is absent makes the callers below skip that one touch.
bool hasElement(const THLCDialogList& diags, int dialog, int element) {
    return diags.exists(dialog) && diags[dialog].hasElement(element);
}

}  // namespace

bool THLCApplication::relayoutRecords(bool first) {
    return relayoutDialogs(diags, relayout_, first, aspectClassOf(appoptions), aspect, diMsgBox);
}

// A chooser that the settings dialog does not have leaves its gltest field at the former value; it
// is not reset to zero.
void THLCApplication::readGlTestChoosers() {
    const int d = appoptions.diSettings;
    auto read = [&](int element, int& value) {
        if (hasElement(diags, d, element)) value = ReadTopIndex(d, element);
    };
    read(appoptions.chGLCull, gltest.cull);
    read(appoptions.chGLDepth, gltest.depth);
    read(appoptions.chGLColMaterial, gltest.colmaterial);
    read(appoptions.chGLBlend, gltest.blend);
    read(appoptions.chGLMaterial, gltest.material);
    read(appoptions.chGLStencil, gltest.stencil);
    read(appoptions.chGL16Bit, gltest.bit16);
}

void THLCApplication::showWindowSizeLabels() {
    const int d = appoptions.diSettings;
    if (hasElement(diags, d, appoptions.lWinWidth))
        SetCaption(d, appoptions.lWinWidth, std::to_string(appoptions.winwidth));
    if (hasElement(diags, d, appoptions.lWinHeight))
        SetCaption(d, appoptions.lWinHeight, std::to_string(appoptions.winheight));
}

// slot counts from 1. fillDisplayLists empties the list and adds the window sizes in slot order,
// so a slot is also its line number here.
void THLCApplication::selectWindowSizeLine(int slot) {
    if (hasElement(diags, appoptions.di_hlcgrafik, appoptions.lbWindow))
        SetSelIndex(appoptions.di_hlcgrafik, appoptions.lbWindow, slot);
}

// Only the dialog changes here; fulls, which calls this after a failed switch, sets winres and the
// window size itself.
void THLCApplication::resetGraphicsDialogToWindow() {
    const int d = appoptions.di_hlcgrafik;
    if (hasElement(diags, d, appoptions.cbVollbild)) SetBoolean(d, appoptions.cbVollbild, false);
    if (hasElement(diags, d, appoptions.cbFenster)) SetBoolean(d, appoptions.cbFenster, true);
    if (hasElement(diags, d, appoptions.i_g_lbfull)) SetEnabled(d, appoptions.i_g_lbfull, false);
    if (hasElement(diags, d, appoptions.lbWindow)) SetEnabled(d, appoptions.lbWindow, true);
    selectWindowSizeLine(kDefaultWindowSlot);
}

// setbuttons passes false while full screen is switched on, so the two elements show only in
// window mode.
void THLCApplication::showWindowButtons(bool on) {
    const int d = appoptions.diOverlay;
    for (int element : {3, 4})
        if (hasElement(diags, d, element)) SetVisible(d, element, on);
}

void THLCApplication::fillDisplayLists() {
    const int d = appoptions.di_hlcgrafik;
    // AddString takes no dialog number, so SetCreateIn must name the dialog before each fill. The
    // former target is kept here and put back at the end, or later additions by a caller would
    // land in the graphics dialog.
    const int keep = createin;
    if (hasElement(diags, d, appoptions.i_g_lbfull)) {
        DelStrings(d, appoptions.i_g_lbfull, false);
        SetCreateIn(d);
        // The order must stay as it is: applyBenchLevels selects a line by the slot number that
        // FindMode returned.
        for (int slot = 1; slot <= fullscr->resolutionscount; ++slot)
            AddString(appoptions.i_g_lbfull, modeLine(fullscr->mode(slot)), 0);
    }
    if (hasElement(diags, d, appoptions.lbWindow)) {
        DelStrings(d, appoptions.lbWindow, false);
        SetCreateIn(d);
        for (int slot = 1; slot <= winsizes.count; ++slot)
            AddString(appoptions.lbWindow, winsizes.label(slot), 0);
    }
    createin = keep;
}

}  // namespace hlc
