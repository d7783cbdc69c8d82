#pragma once
// Command, string and window identifiers that the framework itself knows.
// Menus, accelerators and toolbars name commands by these numbers; the
// strings are looked up in the application's resources (an English text is
// used when the resources lack one).

// File commands.
constexpr unsigned CM_FILENEW = 24331;
constexpr unsigned CM_FILEOPEN = 24332;
constexpr unsigned CM_FILESAVE = 24333;
constexpr unsigned CM_FILESAVEAS = 24334;
constexpr unsigned CM_FILEPRINT = 24337;         // owned by the application's MDI client
constexpr unsigned CM_FILEPRINTERSETUP = 24338;  // owned by the application's MDI client
constexpr unsigned CM_FILECLOSE = 24339;
constexpr unsigned CM_FILEPRINTPREVIEW = 24340;  // owned by the application's MDI client
constexpr unsigned CM_EXIT = 24310;

// Edit commands of list and edit views.
constexpr unsigned CM_EDITUNDO = 24321;
constexpr unsigned CM_EDITCUT = 24322;
constexpr unsigned CM_EDITCOPY = 24323;
constexpr unsigned CM_EDITPASTE = 24324;
constexpr unsigned CM_EDITDELETE = 24325;
constexpr unsigned CM_EDITCLEAR = 24326;
constexpr unsigned CM_EDITADD = 24327;
constexpr unsigned CM_EDITEDIT = 24328;

// Search commands of edit views.
constexpr unsigned CM_EDITFIND = 24351;
constexpr unsigned CM_EDITREPLACE = 24352;
constexpr unsigned CM_EDITFINDNEXT = 24353;

// Window commands of the MDI client.
constexpr unsigned CM_CASCADECHILDREN = 24361;
constexpr unsigned CM_TILECHILDREN = 24362;
constexpr unsigned CM_ARRANGEICONS = 24364;
constexpr unsigned CM_CLOSECHILDREN = 24365;

// Strings.
constexpr unsigned IDS_UNTITLED = 32503;         // "Document"
constexpr unsigned IDS_UNABLEOPEN = 32504;       // "Unable to open document."
constexpr unsigned IDS_UNABLECLOSE = 32505;      // "Unable to close document."
constexpr unsigned IDS_READERROR = 32506;        // "Document read error."
constexpr unsigned IDS_NOMEMORYFORVIEW = 32511;  // "Insufficient memory for view."
constexpr unsigned IDS_DUPLICATEDOC = 32512;     // "Document already loaded."
constexpr unsigned IDS_CANNOTFIND = 32513;       // "Cannot find \"%s\"." (%s: the search text)

// Printing: the progress dialog, the failure message and its reasons.
constexpr unsigned IDS_PRINTING = 32520;          // "Printing"
constexpr unsigned IDS_PRINTINGPAGE = 32521;      // "Now printing Page %d of"
constexpr unsigned IDS_PRINTINGTITLE = 32522;     // "'%s' on the" (%s: the job)
constexpr unsigned IDS_PRINTINGDEVICE = 32523;    // "%s on %s" (printer, port)
constexpr unsigned IDS_PRINTINGCANCEL = 32524;    // "Cancel"
constexpr unsigned IDS_PRNERRORTEMPLATE = 32530;  // "'%s' not printed. %s."
constexpr unsigned IDS_PRNOUTOFMEMORY = 32531;    // "Out of memory"
constexpr unsigned IDS_PRNOUTOFDISK = 32532;      // "Out of disk space"
constexpr unsigned IDS_PRNCANCEL = 32533;         // "Printing canceled"
constexpr unsigned IDS_PRNMGRABORT = 32534;       // "Printing aborted in Print Manager"
constexpr unsigned IDS_PRNGENERROR = 32535;       // "Error encountered during print"
constexpr unsigned IDS_PRNERRORCAPTION = 32536;   // "Print Error"
constexpr unsigned IDS_PRNPAGETOOSMALL = 32537;   // "The page is too small for one line"

// Print preview.
constexpr unsigned IDS_PREVIEWTITLE = 32540;  // "Print Preview"
constexpr unsigned IDS_PREVIEWPAGE = 32541;   // "Page %d"
constexpr unsigned IDS_PREVIEWPAGES = 32542;  // "Page %d - %d"

// The open and find dialogs.
constexpr unsigned IDS_READONLYBOX = 32550;     // "&Read only" (the open dialog's box)
constexpr unsigned IDS_FINDCAPTION = 32551;     // "Find"
constexpr unsigned IDS_REPLACECAPTION = 32552;  // "Replace"
constexpr unsigned IDS_REPLACEDONE = 32553;     // "The text is read-only; nothing was replaced."

// Window identifiers (QObject names "32040" and "32041").
constexpr unsigned IDW_STATUSBAR = 32040;
constexpr unsigned IDW_TOOLBAR = 32041;
