// Lumeno6Imagens: the program's picture worker (platform/pictures/servir_imagens.h).
#include "platform/pictures/servir_imagens.h"

int main(int argc, char** argv) { return lumeno::MainImagens(argc, argv); }
