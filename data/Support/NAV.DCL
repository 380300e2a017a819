// Block browser of the suite: groups and blocks of the library, the block's slide and
// description, the scale and the explode option; adding and removing library blocks.
navegador : dialog {
  label = "KV_MorIX - Biblioteca de blocos";
  : row {
    : list_box { key = "k_grupos"; label = "Grupos"; width = 22; height = 12; }
    : list_box { key = "k_arquivos"; label = "Blocos"; width = 16; height = 12; }
    : column {
      : image { key = "k_imagem"; width = 30; height = 10; color = 0; }
      : text { key = "k_texto2"; width = 30; }
    }
  }
  : row {
    : edit_box { key = "k_escala"; label = "Escala:"; edit_width = 8; }
    : toggle { key = "tg_explodir"; label = "Explodir"; }
  }
  : row {
    : button { key = "bt_preview"; label = "Visualizar"; }
    : button { key = "bt_add_block"; label = "Adicionar..."; }
    : button { key = "bt_remove_bloco"; label = "Remover"; }
  }
  ok_cancel_err;
}
nav_add_block : dialog {
  label = "Adicionar bloco";
  : row {
    : list_box { key = "lst_k_groups"; label = "Grupos"; width = 22; height = 8; }
    : column {
      : edit_box { key = "k_group"; label = "Grupo:"; edit_width = 19; }
      : row {
        : button { key = "bt_bloco"; label = "Bloco..."; }
        : text { key = "sld_name"; width = 16; }
      }
      : toggle { key = "k_biblioteca"; label = "Biblioteca de slides"; }
      : row {
        : button { key = "bt_slide"; label = "Slide..."; }
        : edit_box { key = "k_nome_slide"; label = "Nome:"; edit_width = 12; is_enabled = false; }
      }
      : edit_box { key = "k_descricao"; label = "Descricao:"; edit_width = 29; }
    }
    : image { key = "img1"; width = 24; height = 8; color = 0; }
  }
  ok_cancel_err;
}
confirm_nav : dialog {
  label = "Remover bloco";
  : text { label = "Remover o bloco selecionado da biblioteca?"; }
  ok_cancel;
}
