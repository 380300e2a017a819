// Units, plane and version of a STRAP report before it is drawn.
param_cypein : dialog {
  label = "Parâmetros de importação STRAP";
  : boxed_row {
    label = "Plano do pórtico";
    : toggle { key = "plano_x"; label = "X"; value = "1"; }
    : toggle { key = "plano_y"; label = "Y"; }
    : toggle { key = "plano_z"; label = "Z"; value = "1"; }
  }
  : boxed_radio_row {
    label = "Unidade do relatório";
    : radio_button { key = "und_metro"; label = "Metro"; }
    : radio_button { key = "und_centimetro"; label = "Centímetro"; value = "1"; }
    : radio_button { key = "und_milimetro"; label = "Milímetro"; }
  }
  : boxed_radio_row {
    label = "Versão do STRAP";
    : radio_button { key = "versao72"; label = "7.2"; }
    : radio_button { key = "versao73"; label = "7.3"; value = "1"; }
    : radio_button { key = "versao90"; label = "9.0"; }
  }
  ok_cancel;
}
