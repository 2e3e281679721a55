package pelorin.host;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.attribute.PosixFilePermissions;
import java.security.GeneralSecurityException;
import java.security.SecureRandom;
import java.util.Base64;
import javax.crypto.Cipher;
import javax.crypto.SecretKey;
import javax.crypto.spec.GCMParameterSpec;
import javax.crypto.spec.SecretKeySpec;

/**
 * Protects short secrets with AES-256-GCM under a key the host keeps. The key lives in the file named
 * by the property "pelorin.host.keyfile" (created owner-only on first use), so protected values
 * survive a restart; without that property it is a fresh key held for this process only.
 * The protected form is Base64 of the 12-byte nonce followed by the cipher text and its tag.
 */
final class HostKeyStore {
    private static final int KEY_BYTES = 32;
    private static final int NONCE_BYTES = 12;
    private static final int TAG_BITS = 128;
    private static final SecureRandom random = new SecureRandom();
    private static SecretKey key;
    private static String keyFile;

    private HostKeyStore() {}

    private static synchronized SecretKey key() {
        String wanted = System.getProperty("pelorin.host.keyfile");
        if (key != null && (wanted == null ? keyFile == null : wanted.equals(keyFile))) {
            return key;
        }
        key = null;
        keyFile = wanted;
        try {
            byte[] raw = wanted == null ? fresh() : loadOrCreate(Paths.get(wanted));
            if (raw != null) {
                key = new SecretKeySpec(raw, "AES");
            }
        } catch (Exception e) {
            key = null;
        }
        return key;
    }

    private static byte[] fresh() {
        byte[] raw = new byte[KEY_BYTES];
        random.nextBytes(raw);
        return raw;
    }

    private static byte[] loadOrCreate(Path path) throws Exception {
        if (Files.exists(path)) {
            byte[] raw = Files.readAllBytes(path);
            // A damaged key file is never replaced: that would silently orphan what it protects.
            return raw.length == KEY_BYTES ? raw : null;
        }
        byte[] raw = fresh();
        Path dir = path.toAbsolutePath().getParent();
        Path tmp = Files.createTempFile(dir, ".key", ".tmp",
                PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString("rw-------")));
        Files.write(tmp, raw);
        Files.move(tmp, path, StandardCopyOption.ATOMIC_MOVE);
        return raw;
    }

    static String protect(String clear) {
        SecretKey k = key();
        if (clear == null || k == null) {
            return null;
        }
        try {
            byte[] nonce = new byte[NONCE_BYTES];
            synchronized (random) {
                random.nextBytes(nonce);
            }
            Cipher cipher = Cipher.getInstance("AES/GCM/NoPadding");
            cipher.init(Cipher.ENCRYPT_MODE, k, new GCMParameterSpec(TAG_BITS, nonce));
            byte[] sealed = cipher.doFinal(clear.getBytes(StandardCharsets.UTF_8));
            byte[] out = new byte[NONCE_BYTES + sealed.length];
            System.arraycopy(nonce, 0, out, 0, NONCE_BYTES);
            System.arraycopy(sealed, 0, out, NONCE_BYTES, sealed.length);
            return Base64.getEncoder().encodeToString(out);
        } catch (GeneralSecurityException e) {
            return null;
        }
    }

    /** Null when the text was not made by protect under this key or was altered. */
    static String unprotect(String text) {
        SecretKey k = key();
        if (text == null || k == null) {
            return null;
        }
        try {
            byte[] in = Base64.getDecoder().decode(text);
            if (in.length < NONCE_BYTES + TAG_BITS / 8) {
                return null;
            }
            Cipher cipher = Cipher.getInstance("AES/GCM/NoPadding");
            cipher.init(Cipher.DECRYPT_MODE, k, new GCMParameterSpec(TAG_BITS, in, 0, NONCE_BYTES));
            byte[] clear = cipher.doFinal(in, NONCE_BYTES, in.length - NONCE_BYTES);
            return new String(clear, StandardCharsets.UTF_8);
        } catch (IllegalArgumentException | GeneralSecurityException e) {
            return null;
        }
    }
}
