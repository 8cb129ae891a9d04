void QFI(WORD W, BIT B) { (void)W; (void)B; }
