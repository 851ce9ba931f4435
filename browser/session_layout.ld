/* The code every start and every call into the C library runs (.init and the calls' table,
   .plt) beside the session's functions at the front of the program's code, in place of lld's
   at its end: else the pages around it, of code a session never runs, are read in with them. */
SECTIONS {
  .init : { KEEP(*(.init)) }
  .fini : { KEEP(*(.fini)) }
  .plt : { *(.plt) }
} INSERT BEFORE .text;
/* What only a thrown exception reads (the unwinding tables and the catch clauses) after the
   code, apart from the constants and the symbols every start reads, so that their pages stay
   unread too. */
SECTIONS {
  .gcc_except_table : { *(.gcc_except_table .gcc_except_table.*) }
  .eh_frame_hdr : { *(.eh_frame_hdr) }
  .eh_frame : { KEEP(*(.eh_frame)) }
} INSERT AFTER .text;
