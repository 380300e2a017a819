// The lattice purlin: tiles, span, end length B, top face width A, name and count, and
// whether its members go into a bill of materials.
dcl_vigatrel : dialog {
  label = "Terca Treliçada Triangular";
  : row {
    : image { key = "img1"; width = 16; height = 5; color = -15; }
    : text { label = "Dimensionamento de terca trelicada"; }
  }
  : row {
    : column {
      : image { key = "img_trel"; width = 34; height = 9; color = -15; }
      : image { key = "img_trel1"; width = 34; height = 9; color = -15; }
    }
    : column {
      : boxed_radio_column {
        label = "Telhas";
        : radio_button { key = "telha_barro"; label = "Telha de barro"; }
        : radio_button { key = "telha_fibro"; label = "Telha de fibrocimento"; }
        : radio_button { key = "telha_metalica"; label = "Telha metalica"; }
      }
      : boxed_column {
        label = "Dimensoes (mm)";
        : edit_box { key = "edt_vao"; label = "Vao:"; edit_width = 8; edit_limit = 6; }
        : edit_box { key = "edt_b"; label = "B:"; edit_width = 8; edit_limit = 6; }
        : edit_box { key = "edt_a_vtl"; label = "A:"; edit_width = 8; edit_limit = 6; }
      }
      : boxed_column {
        label = "Terca";
        : edit_box { key = "edt_nome"; label = "Nome:"; edit_width = 12; edit_limit = 30; }
        : edit_box { key = "edt_num_vtl"; label = "Quantidade:"; edit_width = 8; edit_limit = 4; }
        : toggle { key = "tg_gerarmt"; label = "Gerar lista de material"; }
      }
    }
  }
  : errtile { key = "error"; width = 45; }
  ok_cancel;
}
