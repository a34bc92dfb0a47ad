#pragma once
// The picture worker's side: its request loop, the limits of each picture and its answers.

namespace lumeno {

// Run before each picture is decoded (the test worker's rehearsals), under the memory limit
// of a picture not yet judged; false makes it the damaged picture.
using AntesDaImagem = bool (*)();

// One picture after another on the socket, until its end: each read by DecodificarImagem under
// a memory limit from the request's bound and its header, its budget told once its header is
// judged, its pixels answered in the worker's answer file (kept while it serves).
int ServirImagens(int socket, AntesDaImagem antes = nullptr);

// The worker's main(): started by the program with its process id as argv[1] and its end of
// their socket as descriptor 3. Ends with the program (at the socket's end, or killed when the
// program dies, also while it decodes); says nothing to the program's terminal.
int MainImagens(int argc, char** argv, AntesDaImagem antes = nullptr);

}  // namespace lumeno
