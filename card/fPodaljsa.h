#pragma once
// The card extension window "PODALJŠANJE KARTICE" of unit kartice.
#include "dx/dxDateEdit.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace kartice {

// Shows the proposed validity period in two date fields; "Potrdi" closes it
// with modal result 1, "Zapri" with 2. The focus starts in eDatumOd.
class TfPodaljsa : public vcl::TForm {
public:
    TfPodaljsa();

    vcl::TLabel &Label1;
    vcl::TLabel &Label2;
    vcl::TButton &btnPotrdi;
    vcl::TButton &btnZapri;
    vcl::TLabel &lblKartica;
    vcl::TLabel &Label3;
    dx::TdxDateEdit &eDatumOd;
    dx::TdxDateEdit &eDatumDo;

    void btnPotrdiClick();
    void btnZapriClick();
};

}  // namespace kartice
