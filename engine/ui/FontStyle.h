#pragma once
// The two faces of the UI font (DejaVu Sans and DejaVu Sans Bold).
namespace sl {

enum class FontStyle { Regular, Bold };

}  // namespace sl
