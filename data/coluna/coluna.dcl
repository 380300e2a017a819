// The column detailing's dialogs: the column with its pieces and floors, the pieces, the
// drawing settings, the beams on each floor and face, a beam's eccentricity and its
// connection.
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
      : row {
        : text { label = "Série:"; }
        : popup_list { key = "tipo_do_perfil"; edit_width = 10; }
      }
      : row {
        : radio_button { key = "user_viga_rd"; label = "User"; }
        : radio_button { key = "cvs_viga_rd"; label = "CVS"; }
        : radio_button { key = "cs_viga_rd"; label = "CS"; }
      }
      : text { key = "list_text"; width = 40; }
      : list_box { key = "lst_padrao"; width = 40; height = 8; }
    }
    : column {
      : row {
        : text { label = "Trecho:"; }
        : popup_list { key = "pnum_pop"; edit_width = 6; }
      }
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
  : row {
    : text { label = "Estilo de cota:"; }
    : popup_list { key = "dimstyle"; edit_width = 20; }
  }
  : row {
    : row {
      : text { label = "Estilo do título:"; }
      : popup_list { key = "txttitle"; edit_width = 20; }
    }
    : image_button { key = "titleimg"; width = 4; height = 1; }
  }
  : row {
    : row {
      : text { label = "Estilo da quantidade:"; }
      : popup_list { key = "txtqtd"; edit_width = 20; }
    }
    : image_button { key = "qtdimg"; width = 4; height = 1; }
  }
  : row {
    : text { label = "Layer do pilar:"; }
    : popup_list { key = "layercoluna"; edit_width = 20; }
  }
  : row {
    : text { label = "Layer das vigas:"; }
    : popup_list { key = "layervigas"; edit_width = 20; }
  }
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

vqsawin : dialog {
  key = "vqsadialog";
  label = "Definir Pavimentos";
  : row {
    : row {
      : text { label = "Pavimento:"; }
      : popup_list { key = "pav_show"; edit_width = 6; }
    }
    : button { key = "pav_down_bt"; label = "-"; }
    : button { key = "pav_up_bt"; label = "+"; }
    : row {
      : text { label = "Orientação:"; }
      : popup_list { key = "ori_show"; edit_width = 8; }
    }
    : button { key = "pav_left_bt"; label = "<"; }
    : button { key = "pav_right_bt"; label = ">"; }
  }
  : row {
    : image_button { key = "apoio_img"; width = 14; height = 6; color = -2; }
    : radio_button { key = "cv_radio"; label = "Com viga"; }
    : radio_button { key = "sv_radio"; label = "Sem viga"; }
  }
  : row {
    key = "viga_row";
    : column {
      : image_button { key = "viga_img"; width = 16; height = 7; color = -2; }
      : row {
        : button { key = "prev_bt"; label = "<"; }
        : button { key = "next_bt"; label = ">"; }
      }
      : row {
        : text { label = "Série:"; }
        : popup_list { key = "tipo_do_perfil"; edit_width = 10; }
      }
      : row {
        : radio_button { key = "usr_rbt"; label = "User"; }
        : radio_button { key = "vs_rbt"; label = "VS"; }
        : radio_button { key = "cvs_rbt"; label = "CVS"; }
      }
      : text { key = "favl_txt"; width = 40; }
      : list_box { key = "fav_lst"; width = 40; height = 6; }
    }
    : column {
      : edit_box { key = "edit_h"; label = "Vão"; edit_width = 10; }
      : edit_box { key = "edit_nivel"; label = "Nível"; edit_width = 10; }
      : edit_box { key = "edit_d"; label = "Altura (d)"; edit_width = 10; }
      : edit_box { key = "edit_b"; label = "Largura (b)"; edit_width = 10; }
      : edit_box { key = "edit_tf"; label = "Mesa (tf)"; edit_width = 10; }
      : edit_box { key = "edit_tw"; label = "Alma (tw)"; edit_width = 10; }
      : edit_box { key = "edit_gap"; label = "Afastamento (g)"; edit_width = 10; }
      : edit_box { key = "edit_enr"; label = "Enrijecedor (e)"; edit_width = 10; }
      : row {
        : radio_button { key = "a0_rd"; label = "0°"; }
        : radio_button { key = "a180_rd"; label = "180°"; }
      }
      : button { key = "excent_bt"; label = "Excentricidade..."; }
      : button { key = "def_apoio_bt"; label = "Ligação..."; }
      : button { key = "export_viga"; label = "Exportar..."; }
    }
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; }
  }
  : errtile { key = "error"; width = 60; }
}

excent_dlg : dialog {
  label = "Excentricidade";
  : image { key = "image"; width = 24; height = 8; color = -2; }
  : edit_box { key = "excent_edt"; label = "Excentricidade:"; edit_width = 10; }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; }
  }
}

// A beam's connection to the column face: the kind by its picture, the bolts, the plate and
// the cleats. Tiles that a kind does not use are disabled by the plug-in.
APOIOS : dialog {
  label = "Ligação da viga";
  : row {
    : column {
      : image_button { key = "ponta_apoios_bt"; width = 28; height = 12; color = -2; }
      : row {
        : button { key = "prev_bt"; label = "<"; }
        : button { key = "next_bt"; label = ">"; }
      }
    }
    : column {
      : edit_box { key = "diam_paraf_apoios"; label = "Diâmetro dos parafusos"; edit_width = 8; }
      : edit_box { key = "qtd_paraf_apoios"; label = "Número de parafusos"; edit_width = 8; }
      : edit_box { key = "edit_ab"; label = "Ab"; edit_width = 8; }
      : edit_box { key = "edit_af"; label = "Af"; edit_width = 8; }
      : edit_box { key = "edit_t"; label = "Espessura da chapa"; edit_width = 8; }
      : edit_box { key = "gcfur"; label = "Gabarito"; edit_width = 8; }
      : boxed_radio_row {
        key = "n_cols_rdrow";
        label = "Colunas de parafusos";
        : radio_button { key = "paraf_1_tg"; label = "1"; }
        : radio_button { key = "paraf_2_tg"; label = "2"; }
      }
      : boxed_radio_row {
        key = "cabeca_row";
        label = "Parafusos na cabeça";
        : radio_button { key = "cabeca_2_rd"; label = "2"; }
        : radio_button { key = "cabeca_4_rd"; label = "4"; }
      }
      : boxed_radio_row {
        key = "paraf_rdrow";
        label = "Classe dos parafusos";
        : radio_button { key = "a307_rd"; label = "A307"; }
        : radio_button { key = "a325_rd"; label = "A325"; }
      }
    }
  }
  : boxed_column {
    key = "cantoneiras_box";
    label = "Cantoneiras";
    : radio_row {
      : radio_button { key = "padrao_tg"; label = "Padrão"; }
      : radio_button { key = "user_tg"; label = "Usuário"; }
    }
    : popup_list { key = "lst_cant_apoios"; edit_width = 18; }
    : row {
      key = "row_cant_usr";
      : edit_box { key = "a_user"; label = "a"; edit_width = 6; }
      : edit_box { key = "b_user"; label = "b"; edit_width = 6; }
      : edit_box { key = "t_user"; label = "t"; edit_width = 6; }
    }
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; }
  }
  : errtile { key = "error"; width = 60; }
}

// The connection of both beam ends at once. Kept with the column dialogs, but no command of
// the plug-in opens it.
AP_LING : dialog {
  label = "Ligações da viga";
  : row {
    : image { key = "ponta1_img"; width = 20; height = 8; color = -2; }
    : image { key = "ponta2_img"; width = 20; height = 8; color = -2; }
  }
  : row {
    : edit_box { key = "diam1"; label = "Diâmetro (extremidade 1)"; edit_width = 8; }
    : edit_box { key = "diam2"; label = "Diâmetro (extremidade 2)"; edit_width = 8; }
  }
  : row {
    : edit_box { key = "qtd1"; label = "Parafusos (extremidade 1)"; edit_width = 8; }
    : edit_box { key = "qtd2"; label = "Parafusos (extremidade 2)"; edit_width = 8; }
  }
  : row {
    : button { key = "accept"; label = "OK"; is_default = true; }
    : button { key = "cancel"; label = "Cancelar"; is_cancel = true; }
  }
}
