#pragma once
// Unit zetoni: the stored definition of the token registration window
// "PRIJAVA ŽETONOV" (class TfZetoni). No operation shows it; token
// registration takes the number of tokens as an argument instead.
#include "vcl/definition.h"
#include "vcl/forms.h"

namespace zetoni {

extern const vcl::FormDef fZetoni;

// Builds a window from the stored definition, for looking at it. The
// definition names the click handlers btnPotrdiClick and btnZapriClick, for
// which the library holds no code: here they do nothing.
vcl::FormPtr<vcl::TForm> BuildStoredForm();

}  // namespace zetoni
