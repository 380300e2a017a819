// Settings of the elevation commands: offsets of dimensions and marks, level texts, the
// projection of the bars, clearance and grout.
cfg_elev : dialog {
  label = "Configuracao de Elevacoes";
  : row {
    : column {
      : image { key = "img_1"; width = 30; height = 12; color = -2; }
    }
    : column {
      : boxed_column {
        label = "Afastamentos";
        : edit_box { key = "edt_af1"; label = "Cota (af1):"; edit_width = 6; edit_limit = 10; }
        : edit_box { key = "edt_af2"; label = "Nivel (af2):"; edit_width = 6; edit_limit = 10; }
        : edit_box { key = "edt_af3"; label = "Nivel (af3):"; edit_width = 6; edit_limit = 10; }
        : edit_box { key = "edt_af4"; label = "Eixo (af4):"; edit_width = 6; edit_limit = 10; }
        : edit_box { key = "edt_d"; label = "d:"; edit_width = 6; edit_limit = 10; }
        : toggle { key = "tg_prompt"; label = "Indicar posicao da cota"; }
        : toggle { key = "tg_cotaseixo"; label = "Cotar pelos eixos"; }
      }
      : boxed_column {
        label = "Textos";
        : edit_box { key = "edt_txtsup"; label = "Nivel superior:"; edit_width = 12; edit_limit = 40; }
        : edit_box { key = "edt_txtinf"; label = "Nivel inferior:"; edit_width = 12; edit_limit = 40; }
        : edit_box { key = "edt_base"; label = "Nivel base:"; edit_width = 12; edit_limit = 40; }
      }
      : boxed_column {
        label = "Barras";
        : edit_box { key = "edt_vestir"; label = "Vestir (%):"; edit_width = 6; edit_limit = 10; }
        : edit_box { key = "edt_folga"; label = "Folga (mm):"; edit_width = 6; edit_limit = 10; }
        : edit_box { key = "edt_grout"; label = "Grout (mm):"; edit_width = 6; edit_limit = 10; }
      }
    }
  }
  : errtile { key = "error"; width = 45; }
  ok_cancel;
}
