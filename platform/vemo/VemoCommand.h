// Opening and closing a command. Commands never nest: gVemo_Begin is negative while one runs.
#pragma once

int gVemo_Begin();
void gVemo_End();
