#pragma once
// The capture holder: the two capture controls and TWAINCTR.CNF (program folder), which
// names the one the next capture uses. This edition captures nothing; after a crash during
// a capture the start-up check switches the control through ExtTrocControle.
#include <QString>
#include <memory>

#include "platform/twain.h"

namespace lumeno {

class ScanCap {
public:
    ScanCap();

    QString Controle;    // "TwainWiz" or "TwainPro"; any other text is kept as it is
    bool Ativo = false;
    std::unique_ptr<Twiz> Twiz1;
    std::unique_ptr<TwainPro> TwainPRO;

    // Reads, switches and writes the choice, then answers (no image, marker removed). False when
    // TWAINCTR.CNF could not be read (said): nothing switched or written.
    bool ExtTrocControle();

    // The choice; "TwainWiz" when the file is missing. False, said with the file and the reason,
    // when it is there and could not be read whole.
    bool LerCnfTwain();
    void GrvCnfTwain();
    void TrocarControle();
    void Retornar();
};

// The holder, created hidden at its first use and kept for the rest of the run.
ScanCap& ScanCapCarregado();

}  // namespace lumeno
