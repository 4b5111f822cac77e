// The range error raised by checked arrays.
#include "platform/checked_array.h"

namespace hlc {

void throwRangeError(long index, long low, long high) {
    throw ERangeError("Range check error: index " + std::to_string(index) + " outside " +
                      std::to_string(low) + ".." + std::to_string(high));
}

}  // namespace hlc
