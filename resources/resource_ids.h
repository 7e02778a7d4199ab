/* Resource IDs shared by both programs' .rc files and their code. */
#pragma once

#define IDI_APP 1
#define IDC_LINK_HAND 2
#define IDR_LOGO_GIF 3
