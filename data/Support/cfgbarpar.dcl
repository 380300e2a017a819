// Dimensions drawn on a bolted bar and the offsets of their lines.
cfg_cotasbp : dialog {
  label = "Cotas de barra parafusada";
  : row {
    : column {
      : toggle { key = "tg_bp_c1"; label = "C1"; }
      : toggle { key = "tg_bp_c2"; label = "C2"; }
      : toggle { key = "tg_bp_c3"; label = "C3"; }
      : toggle { key = "tg_bp_c4"; label = "C4"; }
      : toggle { key = "tg_bp_c5"; label = "C5"; }
      : toggle { key = "tg_bp_c6"; label = "C6"; }
      : toggle { key = "tg_bp_c7"; label = "C7"; }
    }
    : image { key = "img1"; width = 30; height = 12; color = -2; }
  }
  : boxed_column {
    label = "Afastamentos";
    : toggle { key = "tg_bp_prompt"; label = "Perguntar"; }
    : edit_box { key = "edt_bp_af1"; label = "AF1:"; edit_width = 6; }
    : edit_box { key = "edt_bp_af2"; label = "AF2:"; edit_width = 6; }
    : edit_box { key = "edt_bp_af3"; label = "AF3:"; edit_width = 6; }
    : edit_box { key = "edt_bp_af4"; label = "AF4:"; edit_width = 6; }
  }
  : toggle { key = "cfg_eixo_barra"; label = "Eixo da barra nos grips"; }
  ok_cancel;
  : errtile { key = "error"; }
}
