// Settings of the truss module: clearances, gusset plates, drawing mode, bar placement, list
// lengths and piece marks.
cfgtrel : dialog {
  label = "Configuração de treliças";
  : row {
    : boxed_column {
      label = "Folgas e soldas";
      : edit_box { key = "edt_lminsolda"; label = "Cordão mínimo de solda:"; edit_width = 8; }
      : edit_box { key = "edt_folga"; label = "Folga entre barras:"; edit_width = 8; }
      : edit_box { key = "edt_folga_solda"; label = "Folga da solda:"; edit_width = 8; }
      : edit_box { key = "edt_folga_chapa"; label = "Folga da chapa:"; edit_width = 8; }
    }
    : image { key = "img_cfg"; width = 30; height = 10; color = -2; }
  }
  : row {
    : boxed_column {
      label = "Cotas da gousset";
      : toggle { key = "cfg_tg_c1"; label = "C1"; }
      : toggle { key = "cfg_tg_c2"; label = "C2"; }
      : toggle { key = "cfg_tg_c3"; label = "C3"; }
      : toggle { key = "cfg_tg_prompt"; label = "Perguntar afastamentos"; }
      : edit_box { key = "cfg_edt_af1"; label = "Af1:"; edit_width = 8; }
      : edit_box { key = "cfg_edt_af2"; label = "Af2:"; edit_width = 8; }
    }
    : image { key = "img_cotas"; width = 30; height = 10; color = -2; }
  }
  : row {
    : boxed_column {
      label = "Gousset";
      : edit_box { key = "edt_chg_esp"; label = "Espessura:"; edit_width = 8; }
      : radio_row {
        : radio_button { key = "rbt_1ch"; label = "1 chapa"; }
        : radio_button { key = "rbt_2ch"; label = "2 chapas"; }
      }
      : radio_row {
        : radio_button { key = "rbt_retangular"; label = "Retangular"; }
        : radio_button { key = "rbt_poligonal"; label = "Poligonal"; }
      }
    }
    : boxed_column {
      label = "Desenho";
      : radio_row {
        : radio_button { key = "rbt_projeto"; label = "Projeto"; }
        : radio_button { key = "rbt_detalhar"; label = "Detalhamento"; }
      }
      : edit_box { key = "edt_vestir"; label = "Vestir (%):"; edit_width = 6; }
      : toggle { key = "cfg_com_pts"; label = "Fabricar com pontos"; }
    }
  }
  : row {
    : boxed_radio_row {
      label = "Barra ao mover";
      : radio_button { key = "ManterPT_rd"; label = "Manter ponto"; }
      : radio_button { key = "eixo_rd"; label = "Eixo"; }
    }
    : boxed_radio_row {
      label = "Inserção";
      : radio_button { key = "InsInf_rd"; label = "Inferior"; }
      : radio_button { key = "InsEixo_rd"; label = "Eixo"; }
      : radio_button { key = "InsSup_rd"; label = "Superior"; }
    }
  }
  : boxed_column {
    label = "Lista de materiais";
    : radio_row {
      : radio_button { key = "comp_rd"; label = "Comprimento"; }
      : radio_button { key = "dim_rd"; label = "Dimensões"; }
    }
    : row {
      : edit_box { key = "tol_key"; label = "Tolerância:"; edit_width = 8; }
      : radio_row {
        : radio_button { key = "tol_mm_key"; label = "mm"; }
        : radio_button { key = "tol_pc_key"; label = "%"; }
      }
    }
  }
  : row {
    : button { key = "cfg_marcas_pos"; label = "Posição das marcas..."; }
    : button { key = "bt_cotas_parafusada"; label = "Cotas de barra parafusada..."; }
  }
  ok_cancel;
  : errtile { key = "error"; }
}
