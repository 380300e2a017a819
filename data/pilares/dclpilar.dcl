// The column definition: kind and lattice pattern (clicked pictures), height and widths, the
// lattice modules, the diagonal profile, piece count and name, the bill of materials.
geompilar : dialog {
  label = "Pilar";
  : row {
    : column {
      : image_button { key = "imgbt_geom"; width = 16; height = 8; color = 0; }
      : image_button { key = "imgbt_rezuviddo"; width = 16; height = 8; color = 0; }
    }
    : column {
      : boxed_column {
        label = "Geometria";
        : edit_box { key = "altura_pilar"; label = "Altura:"; edit_width = 8; edit_limit = 11; }
        : edit_box { key = "base_pilar"; label = "Base:"; edit_width = 8; edit_limit = 11; }
        : edit_box { key = "topo_pilar"; label = "Topo:"; edit_width = 8; edit_limit = 11; }
      }
      : boxed_column {
        label = "Modulos";
        : edit_box { key = "modulos_pilar"; label = "Numero:"; edit_width = 8; edit_limit = 11; }
        : list_box { key = "lst_modulos"; height = 5; width = 18; tabs = "4"; }
        : row {
          : edit_box { key = "edt_modulo"; label = "Comprimento:"; edit_width = 8; edit_limit = 11; }
          : button { key = "bt_updt_modulo"; label = "Alterar"; }
        }
      }
    }
    : boxed_column {
      label = "Diagonal";
      : image_button { key = "img_perfil"; width = 12; height = 6; color = 0; }
      : row { : text { key = "edt_txt1"; width = 3; label = "  "; } : edit_box { key = "edt_diag_1"; edit_width = 6; edit_limit = 11; } }
      : row { : text { key = "edt_txt2"; width = 3; label = "  "; } : edit_box { key = "edt_diag_2"; edit_width = 6; edit_limit = 11; } }
      : row { : text { key = "edt_txt3"; width = 3; label = "  "; } : edit_box { key = "edt_diag_3"; edit_width = 6; edit_limit = 11; } }
      : row { : text { key = "edt_txt4"; width = 3; label = "  "; } : edit_box { key = "edt_diag_4"; edit_width = 6; edit_limit = 11; } }
      : toggle { key = "rev_diag"; label = "Contorno das barras"; }
    }
  }
  : row {
    : edit_box { key = "num_pecas"; label = "Pilares:"; edit_width = 5; edit_limit = 11; }
    : edit_box { key = "nome_pilar"; label = "Nome:"; edit_width = 11; edit_limit = 11; }
    : toggle { key = "gerar_listamat"; label = "Lista de material"; }
  }
  : row {
    : button { key = "bt_baseCol"; label = "Base..."; is_enabled = false; }
    : button { key = "bt_files"; label = "Arquivos..."; }
  }
  ok_cancel;
  errtile;
}
