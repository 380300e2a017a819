// Column base: the column section, the anchor bolts, the number of bases, the profile list,
// the bill of materials and the way to the plate dialog, the column pick and the user file.
base_pilar : dialog {
  label = "Base de pilar";
  : row {
    : column {
      : image_button { key = "img3"; width = 30; height = 12; color = 0; }
      : boxed_column {
        label = "Base de pilar";
        : row { : text { key = "editmsg1"; width = 4; label = "H"; } : edit_box { key = "base_h"; edit_width = 8; edit_limit = 8; } }
        : row { : text { key = "editmsg2"; width = 4; label = "b"; } : edit_box { key = "base_b"; edit_width = 8; edit_limit = 8; } }
        : row { : text { key = "editmsg3"; width = 4; label = "t"; } : edit_box { key = "base_tf"; edit_width = 8; edit_limit = 8; } }
        : row { : text { key = "editmsg4"; width = 4; label = ""; } : edit_box { key = "base_tw"; edit_width = 8; edit_limit = 8; } }
        : row { : text { key = "editmsg6"; width = 4; label = "D"; } : edit_box { key = "base_d"; edit_width = 8; edit_limit = 8; } }
        : edit_box { key = "base_af"; label = "Af:"; edit_width = 8; edit_limit = 8; }
      }
    }
    : column {
      : row { : text { label = "Série:"; width = 8; } : popup_list { key = "tipo_vi"; width = 12; } }
      : text { key = "msglistbox"; width = 40; label = ""; }
      : list_box { key = "lista_perfis"; width = 40; height = 10; tabs = "13 26 38"; }
      : boxed_column {
        label = "Dados do Chumbador";
        : edit_box { key = "dn"; label = "Diâmetro:"; edit_width = 8; edit_limit = 8; }
        : edit_box { key = "num_pernas"; label = "Número de hastes:"; edit_width = 8; edit_limit = 8; }
        : edit_box { key = "esp_pernas"; label = "Inter hastes:"; edit_width = 8; edit_limit = 8; }
      }
      : edit_box { key = "num_pec"; label = "Número de bases de pilar:"; edit_width = 8; edit_limit = 8; }
      : toggle { key = "gerar_listamat"; label = "Gerar lista de material"; }
    }
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    cancel_button;
    : button { key = "pick_btn"; label = "Selecionar pilar <"; }
    : button { key = "chapa_base"; label = "Chapas..."; }
    : button { key = "bt_files"; label = "Arquivo..."; }
  }
  errtile;
}
