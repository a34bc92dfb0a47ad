#pragma once
// A register of twelve patients (slot 7 is number 42, slot 12 the current patient), empty
// sequences, an editable window, the player's timer left to the test, and small JPEG files.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "base/globals.h"
#include "base/regional.h"
#include "fixtures/file_bytes.h"
#include "images/data/image_register.h"
#include "images/data/sequence_file.h"
#include "images/windows/FchImg9.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "kit/utils.h"
#include "register/data/patient_folders.h"
#include "register/register_fixture.h"

namespace lumeno::teste {

class SequenciasTeste : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        std::vector<mundo::PacienteMundo> pacs;
        for (int s = 1; s <= 12; ++s)
            pacs.push_back(Pac(s, s == 7 ? 42 : s, s == 7 ? "PACIENTE SETE" : s == 12 ? "MARIA DA SILVA" : "OUTRO"));
        Montar(pacs);
        RCadPac = 12;
        NrCadPac = 12;
        FrmEditavel = -1;
        LimparSequencias();
        SetRegional(RegionalPtBr());
        ModalTeste::Limpar();
        FchImg9::TimerManual = true;
        RemoverRegistroJanela("MnuCad");
    }
    void TearDown() override {
        ModalTeste::Limpar();
        ReiniciarPilhaForms();
        RemoverRegistroJanela("MnuCad");
        FchImg9::TimerManual = false;
        LimparSequencias();
        RCadPac = 0;
        FrmEditavel = 0;
        RegistroTeste::TearDown();
    }
    // A small JPEG of patient slot's image n.
    static void Jpg(int32_t slot, int n, QColor cor = QColor(90, 90, 90)) {
        QImage img(16, 12, QImage::Format_RGB32);
        img.fill(cor);
        QDir().mkpath(GetDirPac(DirDados, slot));
        ASSERT_TRUE(img.save(GetDirPac(DirDados, slot) + GetNomeImgJpg(slot, static_cast<int16_t>(n)), "JPG"));
    }
    // Sequence s holds these items (patient, image, seconds, reserve).
    struct Item {
        int32_t pac;
        int16_t img, tempo, reserva;
    };
    static void Itens(int s, std::initializer_list<Item> itens) {
        int i = 0;
        for (const Item& it : itens) {
            ++i;
            SeqItPac[s][i] = it.pac;
            SeqItImg[s][i] = it.img;
            SeqItTempo[s][i] = it.tempo;
            SeqItReserva[s][i] = it.reserva;
        }
        SeqNumItens[s] = static_cast<int16_t>(i);
    }
    QByteArray Show() { return Ler("SHOW.SQI"); }
};

}  // namespace lumeno::teste
