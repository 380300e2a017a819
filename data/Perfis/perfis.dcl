// The dialogs of the profile commands: the section's dimensions and catalogue, section or side
// view, the section's insertion point with its preview, dimensioning and the bar role; and the
// bar-role dialog they open.
perfil_dimensao : edit_box { edit_width = 8; edit_limit = 79; }
perfil_catalogo : boxed_column {
  label = "Catálogo";
  : list_box { key = "lista"; width = 34; height = 8; tabs = "8 16 24 32"; }
  : row {
    : button { key = "addtolist"; label = "Adicionar"; }
    : button { key = "substolist"; label = "Substituir"; }
    : button { key = "deltolist"; label = "Remover"; is_enabled = false; }
  }
}
perfil_insercao : boxed_column {
  label = "Inserção";
  : toggle { key = "vista0"; label = "Inserir a seção"; }
  : button { key = "OutraVista"; label = "Outra vista..."; }
  : toggle { key = "visualizar"; label = "Mostrar o ponto de inserção"; }
  : popup_list { key = "ins_list"; label = "Ponto:"; edit_width = 14; }
}
perfil_rodape : column {
  : row {
    : toggle { key = "dimensionar"; label = "Cotar"; }
    : button { key = "ButtonTipoBarra"; label = "Tipo de barra..."; }
  }
  : errtile { key = "error"; width = 40; }
  ok_cancel;
}

pu_geracao : dialog {
  label = "Perfil U dobrado";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (mesa):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
    }
    : column {
      perfil_catalogo;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

pur_geracao : dialog {
  label = "Perfil U enrijecido";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (mesa):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (enrijecedor):"; }
    }
    : column {
      perfil_catalogo;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

p2la_geracao : dialog {
  label = "Cantoneiras dobradas em T";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (aba):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (afastamento):"; }
      : button { key = "travejar"; label = "Travejamento..."; }
    }
    : column {
      perfil_catalogo;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

pz_geracao : dialog {
  label = "Perfil Z dobrado";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (mesa inferior):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (mesa superior):"; }
      : button { key = "travejar"; label = "Travejamento..."; is_enabled = false; }
    }
    : column {
      perfil_catalogo;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

pc_geracao : dialog {
  label = "Perfil cartola";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (mesa):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (aba):"; }
      : button { key = "travejar"; label = "Travejamento..."; is_enabled = false; }
    }
    : column {
      perfil_catalogo;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

pcaixa_geracao : dialog {
  label = "Caixa dobrada";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (mesa):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (enrijecedor):"; }
      : button { key = "travejar"; label = "Travejamento..."; is_enabled = false; }
    }
    : column {
      perfil_catalogo;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

pl_geracao : dialog {
  label = "Cantoneira dobrada";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (aba 1):"; }
      : perfil_dimensao { key = "b"; label = "b (aba 2):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (texto):"; }
      : button { key = "travejar"; label = "Travejamento..."; is_enabled = false; }
    }
    : column {
      perfil_catalogo;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

pbox_geracao : dialog {
  label = "Perfil caixa";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (largura):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
    }
    : column {
      perfil_catalogo;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

vi_geracao : dialog {
  label = "Perfil I soldado";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "H (altura):"; }
      : perfil_dimensao { key = "b"; label = "B (mesas):"; }
      : perfil_dimensao { key = "t"; label = "tf (mesas):"; }
      : perfil_dimensao { key = "a"; label = "tw (alma):"; }
      : boxed_radio_row {
        label = "Série";
        : radio_button { key = "rb_user"; label = "Usuário"; }
        : radio_button { key = "rb_vs"; label = "VS"; }
        : radio_button { key = "rb_cvs"; label = "CVS"; }
        : radio_button { key = "rb_cs"; label = "CS"; }
      }
    }
    : column {
      : boxed_column {
        label = "Catálogo";
        : text { key = "vitxt"; label = "  H        B          tf        tw"; }
        : list_box { key = "lista"; width = 34; height = 8; tabs = "9 18 27"; }
        : row {
          : button { key = "addtolist"; label = "Adicionar"; }
          : button { key = "substolist"; label = "Substituir"; }
          : button { key = "deltolist"; label = "Remover"; is_enabled = false; }
        }
      }
      perfil_insercao;
    }
  }
  perfil_rodape;
}

psa_geracao : dialog {
  label = "Perfil I soldado PSA";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "bb"; label = "bb (mesa superior):"; }
      : perfil_dimensao { key = "tb"; label = "tb (espessura):"; }
      : perfil_dimensao { key = "bc"; label = "bc (mesa inferior):"; }
      : perfil_dimensao { key = "tc"; label = "tc (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (alma):"; }
    }
    : column {
      : boxed_column {
        label = "Catálogo";
        : text { label = "  h     bb    tb    bc    tc    a"; }
        : list_box { key = "lista"; width = 40; height = 8; tabs = "6 12 18 24 30"; }
        : row {
          : button { key = "addtolist"; label = "Adicionar"; }
          : button { key = "substolist"; label = "Substituir"; }
          : button { key = "deltolist"; label = "Remover"; is_enabled = false; }
        }
      }
      perfil_insercao;
    }
  }
  perfil_rodape;
}

pbr_geracao : dialog {
  label = "Barra redonda";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "d"; label = "d (diâmetro):"; }
    }
    : column {
      perfil_catalogo;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

ptb_geracao : dialog {
  label = "Tubo redondo";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "d"; label = "d (diâmetro):"; }
      : perfil_dimensao { key = "di"; label = "t (parede):"; }
    }
    : column {
      perfil_catalogo;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

// The dialogs on mill catalogues: the catalogue is only read, its buttons stay disabled.
perfil_catalogo_usina : boxed_column {
  label = "Catálogo da usina";
  : text { key = "list_title"; label = "H       b       t       Kg/m"; width = 34; }
  : list_box { key = "lista"; width = 34; height = 8; tabs = "8 16 24 32"; }
  : row {
    : button { key = "addtolist"; label = "Adicionar"; is_enabled = false; }
    : button { key = "substolist"; label = "Substituir"; is_enabled = false; }
    : button { key = "deltolist"; label = "Remover"; is_enabled = false; }
  }
}

pulam_geracao : dialog {
  label = "Perfil U laminado";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (mesa):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
    }
    : column {
      perfil_catalogo_usina;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

vi_lam_geracao : dialog {
  label = "Perfil I laminado";
  : text { key = "vilam_dlg"; label = "I Laminado"; width = 40; }
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "H (altura):"; }
      : perfil_dimensao { key = "b"; label = "B (mesa):"; }
      : perfil_dimensao { key = "t"; label = "tf (mesa):"; }
      : perfil_dimensao { key = "a"; label = "tw (alma):"; }
    }
    : column {
      : boxed_radio_row {
        key = "catalogo";
        label = "Usina";
        : radio_button { key = "rd_acominas"; label = "Açominas"; }
        : radio_button { key = "rd_europe"; label = "Europeus"; }
        : radio_button { key = "rd_usa"; label = "Americanos"; }
      }
      perfil_catalogo_usina;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

pllam_geracao : dialog {
  label = "Cantoneira laminada";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (aba 1):"; }
      : perfil_dimensao { key = "b"; label = "b (aba 2):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
    }
    : column {
      perfil_catalogo_usina;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

bnlam_geracao : dialog {
  label = "Cantoneira laminada em pé";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (aba):"; }
      : perfil_dimensao { key = "b"; label = "b (aba):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
    }
    : column {
      perfil_catalogo_usina;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

plf_geracao : dialog {
  label = "Cantoneiras dobradas lado a lado";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (aba):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (largura total):"; }
      : button { key = "travejar"; label = "Travejamento..."; }
    }
    : column {
      perfil_catalogo;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

plv_geracao : dialog {
  label = "Cantoneiras dobradas em cruz";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (aba 1):"; }
      : perfil_dimensao { key = "b"; label = "b (aba 2):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (afastamento):"; }
      : button { key = "travejar"; label = "Travejamento..."; }
    }
    : column {
      perfil_catalogo;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

p2la_lam_geracao : dialog {
  label = "Cantoneiras laminadas em T";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (aba):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (afastamento):"; }
      : button { key = "travejar"; label = "Travejamento..."; }
    }
    : column {
      perfil_catalogo_usina;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

plf_lam_geracao : dialog {
  label = "Cantoneiras laminadas lado a lado";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (aba):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (largura total):"; }
      : button { key = "travejar"; label = "Travejamento..."; }
    }
    : column {
      perfil_catalogo_usina;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

plv_lam_geracao : dialog {
  label = "Cantoneiras laminadas em pé";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (aba 1):"; }
      : perfil_dimensao { key = "b"; label = "b (aba 2):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (afastamento):"; }
      : button { key = "travejar"; label = "Travejamento..."; }
    }
    : column {
      perfil_catalogo_usina;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

tipo_barras : dialog {
  label = "Tipo de barra";
  : boxed_radio_column {
    key = "TipoRow";
    label = "Tipo";
    : radio_button { key = "bt_barra"; label = "Barra"; }
    : radio_button { key = "bt_mt"; label = "Montante"; }
    : radio_button { key = "bt_di"; label = "Diagonal"; }
    : radio_button { key = "bt_bi"; label = "Banzo inferior"; }
    : radio_button { key = "bt_bs"; label = "Banzo superior"; }
    : radio_button { key = "bt_viga"; label = "Viga"; }
    : radio_button { key = "bt_pilar"; label = "Pilar"; }
    : radio_button { key = "bt_terca"; label = "Terça"; }
  }
  ok_cancel;
}

p2uenr_geracao : dialog {
  label = "I de dois U enrijecidos";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (mesa):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (afastamento):"; }
      : perfil_dimensao { key = "e"; label = "e (enrijecedor):"; }
      : button { key = "travejar"; label = "Travejamento..."; }
    }
    : column {
      perfil_catalogo;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

p2ua_geracao : dialog {
  label = "I de dois U dobrados";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (mesa):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (afastamento):"; }
      : button { key = "travejar"; label = "Travejamento..."; }
    }
    : column {
      perfil_catalogo;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

i2c_geracao : dialog {
  label = "I de duas cartolas";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (mesa):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (afastamento):"; }
      : perfil_dimensao { key = "e"; label = "e (aba da cartola):"; }
      : button { key = "travejar"; label = "Travejamento..."; }
    }
    : column {
      perfil_catalogo;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

p2uf_geracao : dialog {
  label = "Caixa de dois U com chapas";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (mesa):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (largura total):"; }
      : button { key = "travejar"; label = "Travejamento..."; }
    }
    : column {
      perfil_catalogo;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

p2ulam_geracao : dialog {
  label = "Dois U laminados lado a lado";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (aba):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (afastamento):"; }
      : button { key = "travejar"; label = "Travejamento..."; }
    }
    : column {
      perfil_catalogo_usina;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

puulam_geracao : dialog {
  label = "Dois U laminados face a face";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (aba):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (largura total):"; }
      : button { key = "travejar"; label = "Travejamento..."; }
    }
    : column {
      perfil_catalogo_usina;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

pcclam_geracao : dialog {
  label = "Cantoneiras laminadas em cruz";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (aba 1):"; }
      : perfil_dimensao { key = "b"; label = "b (aba 2):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (afastamento horizontal):"; }
      : perfil_dimensao { key = "av"; label = "av (afastamento vertical):"; }
      : boxed_radio_column {
        label = "Chapas";
        : radio_button { key = "ta"; label = "Alternadas"; }
        : radio_button { key = "ti"; label = "Internas"; }
        : radio_button { key = "to"; label = "Externas"; }
      }
      : button { key = "travejar"; label = "Travejamento..."; }
    }
    : column {
      perfil_catalogo_usina;
      perfil_insercao;
    }
  }
  perfil_rodape;
}

pczlam_geracao : dialog {
  label = "Cantoneiras laminadas em Z";
  : row {
    : column {
      : image { key = "showall"; width = 24; height = 10; color = -2; }
      : perfil_dimensao { key = "h"; label = "h (altura):"; }
      : perfil_dimensao { key = "b"; label = "b (aba):"; }
      : perfil_dimensao { key = "t"; label = "t (espessura):"; }
      : perfil_dimensao { key = "a"; label = "a (afastamento horizontal):"; }
      : perfil_dimensao { key = "av"; label = "av (afastamento vertical):"; }
      : button { key = "travejar"; label = "Travejamento..."; }
    }
    : column {
      perfil_catalogo_usina;
      perfil_insercao;
    }
  }
  perfil_rodape;
}
