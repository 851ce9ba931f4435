/* The code every start and every call into the C library runs (.init and the calls' table,
   .plt) beside the session's functions at the front of the program's code, in place of lld's
   at its end: else the pages around it, of code a session never runs, are read in with them. */
SECTIONS {
  .init : { KEEP(*(.init)) }
  .fini : { KEEP(*(.fini)) }
  .plt : { *(.plt) }
} INSERT BEFORE .text;
