// The column detailing's dialogs: the column with its pieces and floors, the pieces, the
// drawing settings.
pilar : dialog {
  label = "Detalhamento de pilares";
  : text { key = "pilar_name"; width = 40; alignment = centered; }
  : row {
    : column {
      : row {
        : image_button { key = "secaoPilar_bt"; width = 20; height = 8; color = -2; }
        : image { key = "vgslide"; width = 12; height = 8; color = -2; }
      }
      : row {
        : button { key = "bt_prev"; label = "<"; }
        : button { key = "bt_next"; label = ">"; }
        : button { key = "rot_antih"; label = "Girar -"; }
        : button { key = "rot_h"; label = "Girar +"; }
      }
      : popup_list { key = "tipo_do_perfil"; label = "Série:"; edit_width = 10; }
      : row {
        : radio_button { key = "user_viga_rd"; label = "User"; }
        : radio_button { key = "cvs_viga_rd"; label = "CVS"; }
        : radio_button { key = "cs_viga_rd"; label = "CS"; }
      }
      : text { key = "list_text"; width = 40; }
      : list_box { key = "lst_padrao"; width = 40; height = 8; }
    }
    : column {
      : popup_list { key = "pnum_pop"; label = "Trecho:"; edit_width = 6; }
      : edit_box { key = "edit_h"; label = "Comprimento"; edit_width = 10; }
      : edit_box { key = "edit_d"; label = "Altura (d)"; edit_width = 10; }
      : edit_box { key = "edit_b"; label = "Largura (b)"; edit_width = 10; }
      : edit_box { key = "edit_tf"; label = "Mesa (tf)"; edit_width = 10; }
      : edit_box { key = "edit_tw"; label = "Alma (tw)"; edit_width = 10; }
      : edit_box { key = "edit_gap"; label = "Afastamento (g)"; edit_width = 10; }
      : edit_box { key = "edit_enr"; label = "Enrijecedor (e)"; edit_width = 10; }
      : edit_box { key = "edit_nome"; label = "Nome:"; edit_width = 14; }
      : edit_box { key = "edit_qtd"; label = "Quantidade:"; edit_width = 6; }
      : row {
        : toggle { key = "norte_tg"; label = "Norte"; }
        : toggle { key = "leste_tg"; label = "Leste"; }
        : toggle { key = "sul_tg"; label = "Sul"; }
        : toggle { key = "oeste_tg"; label = "Oeste"; }
      }
      : toggle { key = "bom_sim"; label = "Lista de material"; }
    }
    : column {
      : edit_box { key = "edit_qtd_apdas"; label = "Pavimentos:"; edit_width = 6; }
      : list_box { key = "lst_nivel"; label = "Pav.   Nível"; width = 24; height = 8;
                   tabs = "4 8"; }
      : row {
        : text { key = "txt_pvnum"; width = 4; }
        : edit_box { key = "pvmt_nivel"; label = "Nível:"; edit_width = 10; }
      }
      : row {
        : button { key = "subst_pl"; label = "Substituir"; }
        : button { key = "del_pl"; label = "Remover"; }
      }
      : row {
        : button { key = "insertup_pl"; label = "Inserir em"; }
        : button { key = "insertdown_pl"; label = "Inserir após"; }
      }
      : button { key = "v_apoiadas_bt"; label = "Vigas apoiadas..."; }
      : button { key = "defpil_bt"; label = "Trechos..."; }
      : button { key = "config_bt"; label = "Configurações..."; }
    }
  }
  : row {
    : button { key = "import3d_bt"; label = "Importar 3D..."; }
    : button { key = "import_bt"; label = "Importar estrutura..."; }
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; }
  }
  : errtile { key = "error"; width = 60; }
}

defpil : dialog {
  label = "Trechos do pilar";
  : list_box { key = "pil_list"; width = 30; height = 10; }
  : row {
    : button { key = "addupbt"; label = "Inserir em"; }
    : button { key = "adddnbt"; label = "Inserir após"; }
    : button { key = "delbt"; label = "Remover"; }
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; }
  }
}

PilarConfig : dialog {
  label = "Configurações do desenho de pilares";
  : popup_list { key = "dimstyle"; label = "Estilo de cota:"; edit_width = 20; }
  : row {
    : popup_list { key = "txttitle"; label = "Estilo do título:"; edit_width = 20; }
    : image_button { key = "titleimg"; width = 4; height = 1; }
  }
  : row {
    : popup_list { key = "txtqtd"; label = "Estilo da quantidade:"; edit_width = 20; }
    : image_button { key = "qtdimg"; width = 4; height = 1; }
  }
  : popup_list { key = "layercoluna"; label = "Layer do pilar:"; edit_width = 20; }
  : popup_list { key = "layervigas"; label = "Layer das vigas:"; edit_width = 20; }
  : row {
    : text { label = "Cor do terreno:"; }
    : image_button { key = "blimg"; width = 4; height = 1; }
  }
  : toggle { key = "altemen"; label = "Corrigir altura das emendas"; }
  : edit_box { key = "afast1"; label = "Afastamento da primeira cota:"; edit_width = 10; }
  : edit_box { key = "afast2"; label = "Afastamento das outras cotas:"; edit_width = 10; }
  : edit_box { key = "initlevel"; label = "Nível inicial:"; edit_width = 10; }
  : row {
    : button { key = "stdbt"; label = "Padrão"; }
    : button { key = "filebt"; label = "Arquivos..."; }
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; }
  }
}
