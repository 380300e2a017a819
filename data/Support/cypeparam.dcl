// Units and plane of a CYPE report before it is drawn.
param_cypein : dialog {
  label = "Parâmetros de importação";
  : boxed_row {
    label = "Plano do pórtico";
    : toggle { key = "plano_x"; label = "X"; }
    : toggle { key = "plano_y"; label = "Y"; }
    : toggle { key = "plano_z"; label = "Z"; }
  }
  : boxed_radio_row {
    label = "Unidade do relatório";
    : radio_button { key = "und_metro"; label = "Metro"; }
    : radio_button { key = "und_centimetro"; label = "Centímetro"; }
    : radio_button { key = "und_milimetro"; label = "Milímetro"; }
  }
  ok_cancel;
}
