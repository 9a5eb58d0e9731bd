#pragma once
// What the kernel says of a running process, for tests and benchmarks alike.
#include <QByteArray>
#include <QtGlobal>

namespace soporte {

// The text after "campo:" in the kernel's /proc/<pid>/status of that
// process, its spaces simplified; empty when the process or the line is not there.
QByteArray CampoDeEstado(qint64 pid, const QByteArray& campo);
// A size line of it (VmRSS, VmHWM, ...) in MB, the kernel giving kB; 0 when it is not there.
double MegasDeEstado(qint64 pid, const QByteArray& campo);
// How many files (sockets included) that process has open; -1 when it is not there.
int DescriptoresAbiertos(qint64 pid);
// Of those, the sockets (the threads a drawing starts open files of their own).
int SocketsAbiertos(qint64 pid);
// The processor time that process has used so far, its own and the system's
// for it, in seconds; 0 when it is not there.
double SegundosDeProcesador(qint64 pid);

} // namespace soporte
