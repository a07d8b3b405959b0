#pragma once
// Unit uStanje: the card state window "STANJE NA KARTICI".
#include <cstdint>

#include "vcl/extctrls.h"
#include "vcl/forms.h"
#include "vcl/stdctrls.h"

namespace uStanje {

// Shows a card's holder, token count and validity dates. Escape, also with
// Shift, or a click on the "ZAPRI" panel closes it with modal result 1.
class TfStanje : public vcl::TForm {
public:
    TfStanje();

    vcl::TPanel &Panel1;
    vcl::TLabel &Label1;
    vcl::TLabel &lblSteviloZetonov;
    vcl::TPanel &Panel2;
    vcl::TLabel &lblDatumOd;
    vcl::TLabel &lblDatumDo;
    vcl::TLabel &Label2;
    vcl::TLabel &Label3;
    vcl::TPanel &Panel3;
    vcl::TPanel &Panel4;
    vcl::TLabel &lblIme;

    void Panel3Click();
    void FormKeyDown(uint16_t &Key, vcl::TShiftState Shift);
};

}  // namespace uStanje
