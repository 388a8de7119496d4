// The command functions of the module's six tools, registered with the host at load.
#pragma once

void NCHF();
void QFCHG();
void DWHS();
void SHFLD();
void KZHDJ();
void GJMTXJS();
