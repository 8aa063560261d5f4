#pragma once

namespace veq {

// What a window does when asked to close; a close handler may change it.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

} // namespace veq
