// General float format with the locale's decimal separator.
#include "platform/float_text.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstdio>

namespace hlc {

char DecimalSeparator() {
    // Worked out on the first call and then kept, so a later locale change has no effect.
    static const char sep = [] {
        char c = '.';
        locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
        if (loc != static_cast<locale_t>(0)) {
            const char* r = nl_langinfo_l(RADIXCHAR, loc);
            // The result is one char, so a separator of several bytes is passed over and "."
            // stays.
            if (r && r[0] && !r[1]) c = r[0];
            freelocale(loc);
        }
        return c;
    }();
    return sep;
}

std::string FloatToStr(double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string s(buf);
    // With a comma as separator 1.5 comes out as "1,5".
    for (char& c : s)
        if (c == '.') c = DecimalSeparator();
    return s;
}

}  // namespace hlc
